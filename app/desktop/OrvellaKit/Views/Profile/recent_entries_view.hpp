// The latest journal entries of a person under their heading, one boxed card each (at most 1568
// wide): a header button with the kind's symbol, the title and the date that opens the entry,
// then the observations and the reaction (the sentiment in its colour and the comments), side by
// side when the card holds two columns of 320 and stacked otherwise. Cards are keyed by the
// entry: a card keeps its texts' expansion while its entry stays.
#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_view_model.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit::profile {

using RecentEntry = view::authenticated::active::ready::workspace_activity::active::profile::
    RecentJournalEntryViewModel;

class RecentEntryCard;

class RecentEntriesView final : public QWidget {
  public:
    explicit RecentEntriesView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const std::string& title, const std::vector<RecentEntry>& entries);

  private:
    CoreUpdater& updater_;
    QLabel* title_;
    QVBoxLayout* cards_layout_;
    std::vector<RecentEntryCard*> cards_;
};

}  // namespace orvella::kit::profile
