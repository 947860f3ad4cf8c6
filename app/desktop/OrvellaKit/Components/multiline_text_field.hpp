// The multi-line form of the text field: its height follows its sizing rule (the text's measured
// height, or what the layout gives between the bounds), a soft one has rounded corners and a thin
// outline, plain Return breaks the line and Ctrl+Return submits. Tab types a tab, as prose takes
// them; Ctrl+Tab moves the focus on and Shift+Tab (with or without Ctrl) back.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

#include "app/desktop/OrvellaKit/Components/multiline_sizing.hpp"

namespace orvella::kit {

class MultilineTextField final : public QPlainTextEdit {
  public:
    explicit MultilineTextField(QWidget* parent = nullptr);

    void set_look(MultilineSizing sizing, MultilinePresentation presentation);
    // What Ctrl+Return does; without it the key edits as usual.
    void on_submit(std::function<void()> submit) { submit_ = std::move(submit); }

    // The height of `text` laid out `width` wide: down to the last line, an empty one after a
    // final line break included, plus 5 above and 5 below, rounded up.
    static int measure(const QString& text, const QFont& font, qreal width);

    // Bounded, the field asks for its minimum height and takes more only where the layout gives
    // it: a sheet sized to its form would otherwise stand as tall as the editors' default.
    QSize sizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Applies the sizing rule to the current text and width.
    void fit();
    // Sets the presentation's style sheet in the colours the field's surroundings have now.
    void restyle();
    void watch_surroundings();

    MultilineSizing sizing_ = default_multiline_sizing;
    MultilinePresentation presentation_ = MultilinePresentation::Standard;
    std::function<void()> submit_;
    QPointer<QWidget> watched_;
};

}  // namespace orvella::kit
