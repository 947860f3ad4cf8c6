// The review step: the user's context with the button that returns to it, a panel per group
// with its editable context and its contacts (read only here), the first check-in date, and the
// back and finish buttons, with a small busy indicator beside them while the finish runs. Return
// anywhere that no field takes finishes while the core allows it.
#pragma once

#include <QGroupBox>
#include <QProgressBar>
#include <QScrollArea>

#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/date_picker_view.hpp"
#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_stage_view.hpp"

namespace orvella::kit::onboarding {

namespace review_models = view::authenticated::active::ready::workspace_activity::onboard::review;

// One contact as the review lists it: the name over its context.
class ReviewContactView final : public QWidget {
  public:
    explicit ReviewContactView(QWidget* parent = nullptr);
    void apply(const review_models::ReviewContactViewModel& model);

  private:
    LongWordsLabel* name_;
    LongWordsLabel* context_;
};

// One group: its context to edit, then its contacts.
class ReviewContactGroupView final : public QGroupBox {
  public:
    ReviewContactGroupView(CoreUpdater& updater, documents::people::group::ContactGroup group,
                           QWidget* parent = nullptr);
    void apply(const review_models::ReviewContactGroupViewModel& model);
    QWidget* context_field() const { return context_->field(); }

  private:
    TextInputEditor* context_;
    LongWordsLabel* contacts_label_;
    QVBoxLayout* contacts_layout_;
    KeyedList<std::string, ReviewContactView> contacts_;
};

class ReviewScreenView final : public OnboardingStageView {
  public:
    explicit ReviewScreenView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const review_models::ReviewScreenViewModel& model);

  private:
    CoreUpdater& updater_;
    QGroupBox* user_panel_;
    LongWordsLabel* user_context_;
    CommandButton* edit_user_;
    QVBoxLayout* groups_layout_;
    KeyedList<documents::people::group::ContactGroup, ReviewContactGroupView> groups_;
    QGroupBox* check_in_panel_;
    LongWordsLabel* check_in_subtext_;
    DatePickerView* check_in_;
    QProgressBar* progress_;
    CommandButton* back_;
    CommandButton* finish_;
};

}  // namespace orvella::kit::onboarding
