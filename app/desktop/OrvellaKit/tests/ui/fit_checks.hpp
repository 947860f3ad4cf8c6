// What a person sees of a window at its size: every control and text it shows stands inside it,
// and the window manager's frame, asked of the display once it has settled.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace orvella::kit::ui_testing {

// A contact's name of 300 characters with a single space: each half is one word with nowhere a
// line could break, not even a hyphen.
inline const QString long_first_name = QStringLiteral("Bartholomew").repeated(14).left(149);
inline const QString long_last_name =
    QStringLiteral("Wolfeschlegelsteinhausen").repeated(7).left(150);
inline const QString long_contact_name = long_first_name + QLatin1Char(' ') + long_last_name;
// A first name of one word as long as the server takes a name: 256 characters.
inline const QString long_given_name = QStringLiteral("Bartholomew").repeated(24).left(256);

std::string size_name(QSize size);
// "(frame x,y WxH)".
std::string frame_name(const QRect& frame);

// Every control and text the window shows lies inside each of its ancestors up to the window, so
// no edge of it is cut; the page of a scrolling area is scrolled to, not cut, but never wider than
// its viewport. A label that does not wrap holds its whole text, or ends it in "…".
void expect_all_inside(const QWidget& window, const std::string& where);

// The whole window as a person sees it once the window manager has framed it at its current
// size: the frame holds the content and reads the same twice in a row. None when it never does.
std::optional<QRect> framed(const QWidget& window);

}  // namespace orvella::kit::ui_testing
