// A keyed list's selection as the core tells it: one row or none.
#pragma once

class QAbstractItemView;

namespace orvella::kit {

// Selects `row` alone, or nothing when it is negative; the selection is touched only when it
// differs, so a render that keeps the selection emits no selection signal.
void select_only_row(QAbstractItemView& view, int row);

}  // namespace orvella::kit
