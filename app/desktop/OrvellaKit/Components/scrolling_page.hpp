// A page of the main window that scrolls inside the room the window gives it. A stack of pages
// asks every page, shown or not, for the room it needs, and the window grows to hold the largest:
// a long page (the account's with several devices) would make the window taller than the screen
// and keep it so after the page is left. Held in a scrolling area, the page asks for no more than
// a line of room, fills the window when it is shorter and scrolls when it is longer.
#pragma once

class QWidget;

namespace orvella::kit {

// The page itself when it already scrolls, otherwise a scrolling area holding it, to be put in
// the page's place.
QWidget* scrolling_page(QWidget* page);

}  // namespace orvella::kit
