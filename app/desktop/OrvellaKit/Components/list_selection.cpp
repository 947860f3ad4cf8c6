/*
 * Compares the selection with the wanted row before touching it, then clears it or replaces it
 * through the current index.
 */
#include "app/desktop/OrvellaKit/Components/list_selection.hpp"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace orvella::kit {

void select_only_row(QAbstractItemView& view, int row) {
    auto* selection = view.selectionModel();
    if (row < 0) {
        if (selection->hasSelection()) {
            selection->clearSelection();
        }
        return;
    }
    const auto index = view.model()->index(row, 0);
    // A wanted row selected along with others fails the size test and is narrowed to itself.
    if (!selection->isSelected(index) || selection->selectedIndexes().size() != 1) {
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
}

}  // namespace orvella::kit
