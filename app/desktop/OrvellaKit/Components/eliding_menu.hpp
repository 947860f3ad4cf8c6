// A menu whose entries never make it wider than a comfortable line: an entry longer than that (one
// that names a person with a long name) ends in "…" as it is drawn, while the entry keeps its
// whole text, which assistive technology reads, and shows it whole on hover.
#pragma once

#include <QString>

class QAction;
class QMenu;

namespace orvella::kit {

// Draws the menu's entries so; its entries' tooltips show.
void elide_long_entries(QMenu& menu);

// Gives the entry its text, with the whole text as its tooltip when the menu shortens it.
void set_entry_text(QAction& entry, const QString& text);

}  // namespace orvella::kit
