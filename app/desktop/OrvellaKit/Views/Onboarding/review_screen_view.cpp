/*
 * Builds the review page once and then updates it in place from each view model.
 * ReviewScreenView::apply passes the model down to the panels, and keyed lists match groups by
 * their value and contacts by their id, so a view can be kept while its content changes. Edits go
 * the other way: the group editors, the date picker and the buttons send events through the shared
 * updater, and the screen changes when the next model is applied. The tab order is rebuilt last in
 * each apply, after the groups it runs through are in place.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/review_screen_view.hpp"

#include <QFrame>
#include <QHBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"

namespace orvella::kit::onboarding {

namespace {

namespace review_ids = identifiers::onboarding_review;
using documents::people::group::ContactGroup;
using ReviewEvent = workspace_activity::onboard::review::ReviewScreenEvent;

constexpr int panel_inset = 8;
// Given below as both the lower and the upper bound, which fixes the editor's height instead of
// letting it grow with its text.
constexpr int group_context_height = 160;

app::Event review_event(ReviewEvent event) {
    return into(app::OnboardingEvent{app::OnboardingEvent::Review{std::move(event)}});
}

// Text the core wrote, wrapped onto as many lines as it needs; a word too long for the panel (a
// long name) ends in "…" rather than pushing the panel's edge out of the window.
LongWordsLabel* wrapped_text(const QString& identifier = {}) {
    // Created without a parent; the layout it is added to gives it one, and with that an owner.
    auto* label = new LongWordsLabel;
    label->setObjectName(identifier);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The accessible name is set together with the title, so the two stay equal. An unchanged title is
// left alone, which spares a relayout on each apply.
void show_title(QGroupBox& box, const std::string& title) {
    const auto value = QString::fromStdString(title);
    if (box.title() != value) {
        box.setTitle(value);
        box.setAccessibleName(value);
    }
}

QFont subheadline(const QFont& font) {
    QFont smaller = font;
    // A font sized in pixels reports a point size of -1 and keeps its size here. Otherwise it
    // shrinks to 92 percent: 13 points become 11.96.
    if (smaller.pointSizeF() > 0) {
        smaller.setPointSizeF(smaller.pointSizeF() * 0.92);
    }
    return smaller;
}

QVBoxLayout* panel_layout(QWidget& panel, int spacing) {
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(panel_inset, panel_inset, panel_inset, panel_inset);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace

ReviewContactView::ReviewContactView(QWidget* parent)
    : QWidget(parent), name_(wrapped_text()), context_(wrapped_text()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    name_->setFont(style::headline(name_->font()));
    context_->setFont(subheadline(context_->font()));
    style::show_secondary(*context_);
    layout->addWidget(name_);
    layout->addWidget(context_);
}

void ReviewContactView::apply(const review_models::ReviewContactViewModel& model) {
    const auto identifier = qid(review_ids::contact_name(model.id));
    // The object name follows the contact's id, which is only known once a model arrives, so the
    // constructor leaves it empty.
    if (name_->objectName() != identifier) {
        name_->setObjectName(identifier);
    }
    name_->apply(model.name);
    context_->apply(model.context);
    // A hidden label takes no room in the layout, so a contact without context shows no blank line
    // or extra gap under its name.
    context_->setVisible(!model.context.empty());
}

// contacts_ is bound to *contacts_layout_ in the initialiser list, so the layout has to stay
// declared before the list in the class; members are initialised in declaration order.
ReviewContactGroupView::ReviewContactGroupView(CoreUpdater& updater, ContactGroup group,
                                               QWidget* parent)
    : QGroupBox(parent),
      context_(new TextInputEditor(
          updater, qid(review_ids::group_context_input(documents::people::group::to_string(group))),
          [group](forms::forms::text::content::TextContent content) {
              // The group is captured by value, so each edit names the group it belongs to long
              // after the constructor has returned.
              return review_event({ReviewEvent::EditGroupContext{group, std::move(content)}});
          })),
      contacts_label_(wrapped_text()),
      contacts_layout_(new QVBoxLayout),
      contacts_(*contacts_layout_) {
    setObjectName(qid(review_ids::group(documents::people::group::to_string(group))));
    context_->set_multiline_look(
        MultilineSizing::bounded(group_context_height, group_context_height),
        MultilinePresentation::Soft);
    auto* layout = panel_layout(*this, 16);
    layout->addWidget(context_);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    style::show_secondary(*divider);
    layout->addWidget(divider);
    contacts_label_->setFont(subheadline(contacts_label_->font()));
    style::show_secondary(*contacts_label_);
    layout->addWidget(contacts_label_);
    contacts_layout_->setContentsMargins(0, 0, 0, 0);
    contacts_layout_->setSpacing(16);
    layout->addLayout(contacts_layout_);
}

void ReviewContactGroupView::apply(const review_models::ReviewContactGroupViewModel& model) {
    show_title(*this, model.title);
    context_->apply(model.context);
    contacts_label_->apply(model.contacts_label);
    using Contact = review_models::ReviewContactViewModel;
    // The three functions give a contact's key, make a view for a contact, and fill a view from
    // its contact. The new view starts empty, as its content comes from the third function.
    contacts_.apply<Contact>(
        model.contacts, [](const Contact& contact) { return contact.id; },
        [](const Contact&) { return new ReviewContactView; },
        [](ReviewContactView& view, const Contact& contact) { view.apply(contact); });
}

// As in the group view, groups_layout_ must be declared before groups_, which binds to it. The two
// command buttons start null and are made in the body, since their place in the row depends on
// what was added before them.
ReviewScreenView::ReviewScreenView(CoreUpdater& updater, QWidget* parent)
    : OnboardingStageView(review_ids::heading_text, style::max_content_width, parent),
      updater_(updater),
      user_panel_(new QGroupBox),
      user_context_(wrapped_text(qid(review_ids::user_context))),
      edit_user_(new CommandButton(updater, qid(review_ids::edit_user_button))),
      groups_layout_(new QVBoxLayout),
      groups_(*groups_layout_),
      check_in_panel_(new QGroupBox),
      check_in_subtext_(wrapped_text()),
      check_in_(new DatePickerView(
          updater, qid(review_ids::check_in_date_picker), DatePickerPresentation::Form,
          [](std::string text) {
              using Picker = forms::forms::date::date_picker::DatePickerEvent;
              // The picker reports the text of a date expression; it is sent on unparsed as the
              // check-in edit.
              return review_event(
                  {ReviewEvent::EditCheckIn{Picker{Picker::EditExpression{std::move(text)}}}});
          })),
      progress_(new QProgressBar),
      back_(nullptr),
      finish_(nullptr) {
    // The busy indicator stands before the buttons.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(64, 8);
    // Starts hidden; apply shows it while completion is pending.
    progress_->setVisible(false);
    commands().addWidget(progress_, 0, Qt::AlignVCenter);
    back_ = add_command(updater, review_ids::back_button, false);
    finish_ = add_command(updater, review_ids::finish_button, true);

    auto* user = panel_layout(*user_panel_, 16);
    user->addWidget(user_context_);
    auto* user_buttons = new QHBoxLayout;
    user_buttons->addStretch(1);
    // With auto-default on, Return presses this button while it has the focus.
    edit_user_->setAutoDefault(true);
    user_buttons->addWidget(edit_user_);
    user->addLayout(user_buttons);

    groups_layout_->setContentsMargins(0, 0, 0, 0);
    groups_layout_->setSpacing(32);

    auto* check_in = panel_layout(*check_in_panel_, 8);
    check_in_subtext_->setFont(subheadline(check_in_subtext_->font()));
    style::show_secondary(*check_in_subtext_);
    check_in->addWidget(check_in_subtext_);
    check_in->addWidget(check_in_, 0, Qt::AlignLeft);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(user_panel_);
    column->addLayout(groups_layout_);
    column->addWidget(check_in_panel_);
    // Takes up the spare height of a tall window, so the panels stay together at the top instead
    // of spreading out.
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(qid(review_ids::content));
    // The page follows the viewport's width, which lets its labels wrap. The horizontal scroll bar
    // is off, so content wider than the viewport could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area itself from being a tab stop between the controls inside it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(page);
    set_content(scroll);
}

void ReviewScreenView::apply(const review_models::ReviewScreenViewModel& model) {
    apply_header(model.heading, model.subtext);
    show_title(*user_panel_, model.user_context_label);
    user_context_->apply(model.user_context);
    edit_user_->apply(model.edit_user);
    using Group = review_models::ReviewContactGroupViewModel;
    // Groups are keyed by their enum value. Creating a view needs the updater, hence the captured
    // this; filling one does not.
    groups_.apply<Group>(
        model.groups, [](const Group& group) { return group.value; },
        [this](const Group& group) { return new ReviewContactGroupView(updater_, group.value); },
        [](ReviewContactGroupView& view, const Group& group) { view.apply(group); });
    show_title(*check_in_panel_, model.check_in_heading);
    check_in_subtext_->apply(model.check_in_subtext);
    check_in_->apply(model.check_in);
    // Equality means a mismatch here: hidden while pending, or shown while not. isHidden reads the
    // bar's own flag, whereas isVisible would also be false whenever a parent is hidden.
    if (progress_->isHidden() == model.completion_pending) {
        progress_->setVisible(model.completion_pending);
    }
    back_->apply(model.back);
    finish_->apply(model.lets_go);
    apply_failure(model.failure);
    // Tab runs from the edit button through each group's context field, in the model's order, to
    // the date picker's button. Two groups give four stops. It is rebuilt each time because groups
    // may have come, gone or moved.
    std::vector<QWidget*> chain{edit_user_};
    for (const auto& group : model.groups) {
        // A group without a view is skipped, so no null widget enters the chain.
        if (auto* view = groups_.find(group.value)) {
            chain.push_back(view->context_field());
        }
    }
    chain.push_back(check_in_->button());
    order_tab_chain(std::move(chain));
}

}  // namespace orvella::kit::onboarding
