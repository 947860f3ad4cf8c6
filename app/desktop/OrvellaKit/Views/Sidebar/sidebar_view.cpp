/*
 * Stacks the sidebar's five parts in one column and hands each model on to them. A choice made in
 * the navigation, the user's section or the contact list comes back through select, which sends
 * the command and then reveals the selection. resizeEvent works out from the column's height
 * whether the navigation has room for its cards.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_view.hpp"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_contact_list.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_navigation.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_status_footer.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_toolbar.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_user_section.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::sidebar {

// The three callbacks capture this; the layout makes the parts children of this view, so they do
// not outlive it. The contact list also gets the result of select, while the other two drop it.
SidebarView::SidebarView(CoreUpdater& updater, std::function<void()> reveal_selection,
                         workspace::ContactDragSessionState* drag_session, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      reveal_selection_(std::move(reveal_selection)),
      toolbar_(new SidebarToolbar(updater)),
      navigation_(new SidebarNavigation(updater, drag_session,
                                        [this](const Command& command) { select(command); })),
      user_(new SidebarUserSection(updater, [this](const Command& command) { select(command); })),
      contacts_(new SidebarContactList(
          updater, [this](const Command& command) { return select(command); }, drag_session)),
      status_(new SidebarStatusFooter) {
    setObjectName(qid(identifiers::sidebar::root));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar_);
    column->addSpacing(style::spacing::tight);
    column->addWidget(navigation_);
    column->addSpacing(style::spacing::tight);
    column->addWidget(user_);
    // The stretch gives the contact list the height that the other parts leave over.
    column->addWidget(contacts_, 1);
    column->addWidget(status_);
}

bool SidebarView::select(const Command& command) {
    if (!send_command(updater_, command)) {
        return false;
    }
    reveal_selection_();
    return true;
}

void SidebarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // What stands above and below the list when the navigation shows as cards.
    const int around = toolbar_->sizeHint().height() + 2 * style::spacing::tight +
                       navigation_->cards_height() + user_->sizeHint().height() +
                       status_->sizeHint().height();
    // The sum uses the height of the cards even while rows are showing, so the outcome does not
    // depend on the current form and cannot flip back and forth. If a row were 40 high, the limit
    // would be 6 * 40 = 240: a column of 700 with 470 around the list leaves 230 and shows rows.
    navigation_->set_short(height() - around < listed_rows_at_least * person_row_height);
}

void SidebarView::apply(const SidebarModel& model) {
    toolbar_->apply(model);
    navigation_->apply(model);
    user_->apply(model);
    contacts_->apply(model);
    status_->apply(model.status);
}

}  // namespace orvella::kit::sidebar
