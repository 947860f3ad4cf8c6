// The people step: the contacts entered so far under their groups, each row with its edit and
// delete commands (as buttons and in its context menu), the add-contact button after the groups
// (or, with none yet, in a panel that says why to add one), and the back and continue buttons.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <optional>

#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_stage_view.hpp"

namespace orvella::kit::onboarding {

namespace people_models = view::authenticated::active::ready::workspace_activity::onboard::people;

// One contact: its name over its context (and why its picture is not saved, while the disk refuses
// it), with its edit and delete commands.
class PeopleContactRow final : public QFrame {
  public:
    PeopleContactRow(CoreUpdater& updater, std::string segment, QWidget* parent = nullptr);
    void apply(const people_models::PeopleContactViewModel& model);
    std::vector<QWidget*> buttons() const { return {edit_, delete_}; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    CoreUpdater& updater_;
    std::string segment_;
    LongWordsLabel* name_;
    LongWordsLabel* context_;
    // Why the picture chosen for the contact is not saved, while the disk refuses it.
    ProseText* picture_refusal_;
    CommandButton* edit_;
    CommandButton* delete_;
    std::optional<people_models::PeopleContactViewModel> model_;
};

// One group: its title over its contacts' rows.
class PeopleGroupSection final : public QWidget {
  public:
    PeopleGroupSection(CoreUpdater& updater, documents::people::group::ContactGroup group,
                       QWidget* parent = nullptr);
    void apply(const people_models::PeopleContactGroupViewModel& model);
    // The rows' buttons, row by row in the group's order.
    std::vector<QWidget*> buttons(const people_models::PeopleContactGroupViewModel& model) const;

  private:
    CoreUpdater& updater_;
    std::string segment_;
    LongWordsLabel* title_;
    QVBoxLayout* rows_layout_;
    KeyedList<std::string, PeopleContactRow> rows_;
};

class PeopleContactSheet;
class PeopleDeleteSheet;

class PeopleScreenView final : public OnboardingStageView {
  public:
    explicit PeopleScreenView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const people_models::PeopleScreenViewModel& model);

  private:
    // Gives the keyboard back once the sheets have closed: to the control that opened them while
    // it still stands, else to the add-contact command, where a person goes on.
    void return_focus();

    CoreUpdater& updater_;
    QFrame* empty_;
    LongWordsLabel* empty_title_;
    LongWordsLabel* empty_subtext_;
    QVBoxLayout* empty_layout_;
    QVBoxLayout* groups_layout_;
    KeyedList<documents::people::group::ContactGroup, PeopleGroupSection> groups_;
    QHBoxLayout* add_row_;
    CommandButton* add_contact_;
    CommandButton* back_;
    CommandButton* continue_;
    PeopleContactSheet* contact_sheet_;
    PeopleDeleteSheet* delete_sheet_;
    QPointer<QWidget> sheet_opener_;
};

}  // namespace orvella::kit::onboarding
