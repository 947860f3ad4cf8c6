/*
 * Shows the goal step as a shelf of cards with back and continue commands. Cards, shelf positions
 * and the tab order are all tied to page ids, so apply() first updates the cards, then gives the
 * shelf its ids, and looks the cards up again for the tab order at the end.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/goal_screen_view.hpp"

#include <algorithm>

#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::onboarding {

namespace goal_ids = identifiers::onboarding_goal;

// pages_ is built on the shelf's row, so shelf_ has to be initialised before it.
GoalScreenView::GoalScreenView(CoreUpdater& updater, QWidget* parent)
    : OnboardingStageView(goal_ids::heading_text, style::max_wide_content_width, parent),
      updater_(updater),
      shelf_(new GoalShelf),
      pages_(shelf_->row()),
      back_(add_command(updater, goal_ids::back_button, false)),
      continue_(add_command(updater, goal_ids::continue_button, true)) {
    set_content(shelf_);
}

void GoalScreenView::apply(const goal_models::GoalScreenViewModel& model) {
    apply_header(model.heading, model.subtext);
    shelf_->set_arrow_labels(QString::fromStdString(model.previous_label),
                             QString::fromStdString(model.next_label));
    using Page = goal_models::GoalPageViewModel;
    pages_.apply<Page>(
        model.pages, [](const Page& page) { return page.id; },
        [this](const Page&) { return new GoalPageView(updater_); },
        [](GoalPageView& view, const Page& page) { view.apply(page); });
    // Keeps the first of any repeated id, in page order: a, b, a becomes a, b.
    std::vector<std::string> ids;
    ids.reserve(model.pages.size());
    for (const auto& page : model.pages) {
        if (std::find(ids.begin(), ids.end(), page.id) == ids.end()) {
            ids.push_back(page.id);
        }
    }
    shelf_->set_pages(std::move(ids));
    if (!placed_) {
        // Shown first, the shelf rests on the selected card; later selections leave it be.
        placed_ = true;
        const auto selected = std::find_if(model.pages.begin(), model.pages.end(),
                                           [](const Page& page) { return page.selected; });
        if (selected != model.pages.end()) {
            shelf_->set_position(selected->id, false);
        }
    }
    back_->apply(model.back);
    continue_->apply(model.continue_command);
    // Tab goes from the previous arrow through the cards in page order to the next arrow. Pages
    // with a repeated id find the same card, which may enter the chain only once.
    std::vector<QWidget*> chain{&shelf_->previous_arrow()};
    for (const auto& page : model.pages) {
        if (auto* card = pages_.find(page.id);
            card != nullptr && std::find(chain.begin(), chain.end(), card) == chain.end()) {
            chain.push_back(card);
        }
    }
    chain.push_back(&shelf_->next_arrow());
    order_tab_chain(std::move(chain));
}

}  // namespace orvella::kit::onboarding
