// What a person does with an avatar editor and sees of a picture: image files made for the test,
// a file chosen by typing its path into the editor's file dialog, and a picture found on screen
// by its colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <string>

namespace orvella::kit::ui_testing {

// Colours no view of the application paints, one for each imported picture.
inline const QColor png_colour(255, 0, 255);
inline const QColor jpeg_colour(96, 48, 0);

// Writes an image of that size in one colour, in the format ("PNG", "JPEG", "BMP").
bool write_image(const QString& path, QSize size, QColor colour, const char* format);
// Writes a file that starts as a PNG and holds nothing an image reader can decode.
bool write_corrupt_png(const QString& path);

// Clicks the editor's (under `base`, "workspace.contact.avatar") select button, types the path
// into the file dialog that opens, keeps a screenshot and presses Return; the dialog closes.
void choose_avatar_file(const QString& base, const QString& path, const std::string& shot);

// Whether the image shows enough pixels of the colour to be a picture in it (JPEG shifts colours
// a little).
bool shows_colour(const QImage& image, QColor colour);
// The same for the visible widget of that name in the window in front.
bool shows_colour(const QString& name, QColor colour);
// The same for the contact's row in the sidebar.
bool contact_row_shows_colour(const QString& contact_id, QColor colour);

}  // namespace orvella::kit::ui_testing
