/*
 * Shows the contacts by group, each with edit and delete buttons, or a panel in their place when
 * there are no groups. PeopleScreenView::apply passes a model down through sections to rows, moves
 * the single add button to where it belongs, rebuilds the Tab chain from the rows just made and
 * only then hands the workflows to the two sheets. Commands from buttons and menus share one
 * CoreUpdater. When a sheet closes, focus goes back to the widget that had it before, if that can
 * still take it.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/people_screen_view.hpp"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/review_panel.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/people_sheets.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::onboarding {

namespace {

namespace people_ids = identifiers::onboarding_people;
using documents::people::group::ContactGroup;
using view::components::command::Command;

constexpr int row_inset = 8;

// A name or context too long for the row wraps, its longest words ending in "…", so the row's
// buttons stay beside it.
LongWordsLabel* people_text() {
    return new LongWordsLabel;
}

// apply can run again on widgets that already carry their names, so a name is set only when it
// differs.
void rename(QObject& object, const std::string& identifier) {
    const auto name = qid(identifier);
    if (object.objectName() != name) {
        object.setObjectName(name);
    }
}

// A rounded surface of the window's base colour: the inset list a group's rows stand on.
class PeoplePanel final : public QFrame {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        auto border = palette().color(QPalette::PlaceholderText);
        border.setAlphaF(0.3F);
        painter.setPen(QPen(border, 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

void add_menu_command(QMenu& menu, CoreUpdater& updater, const Command& command,
                      const std::string& identifier, const QString& tip = {}) {
    auto* action = menu.addAction(QString::fromStdString(command.label));
    action->setObjectName(qid(identifier));
    action->setEnabled(command.enabled);
    action->setToolTip(tip);
    // The command is captured by value, so the action does not depend on the row's model staying
    // as it was while the menu is open; the updater is held by reference and must outlive the
    // menu. A command that yields no event sends nothing.
    QObject::connect(action, &QAction::triggered, &menu, [&updater, command] {
        if (auto event = command_event(command); event && command.enabled) {
            updater(*event);
        }
    });
}

}  // namespace

// The buttons start with empty identifiers, because their names are built from the contact's id,
// which arrives with apply. The texts take the spare width and the buttons stay centred beside
// them.
PeopleContactRow::PeopleContactRow(CoreUpdater& updater, std::string segment, QWidget* parent)
    : QFrame(parent),
      updater_(updater),
      segment_(std::move(segment)),
      name_(people_text()),
      context_(people_text()),
      picture_refusal_(error_text()),
      edit_(new CommandButton(updater, {})),
      delete_(new CommandButton(updater, {})) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(row_inset * 2, row_inset, row_inset, row_inset);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(row_inset);
    name_->setFont(style::headline(name_->font()));
    style::show_secondary(*context_);
    texts->addWidget(name_);
    texts->addWidget(context_);
    texts->addWidget(picture_refusal_);
    layout->addLayout(texts, 1);
    for (auto* button : {edit_, delete_}) {
        button->setAutoDefault(true);
        layout->addWidget(button, 0, Qt::AlignVCenter);
    }
    delete_->set_destructive(true);
}

void PeopleContactRow::apply(const people_models::PeopleContactViewModel& model) {
    // An equal model returns before any label or button is touched. The stored copy also feeds the
    // context menu, which opens later from it.
    if (model_ == model) {
        return;
    }
    model_ = model;
    rename(*this, people_ids::contact_row(model.id, segment_));
    rename(*name_, people_ids::contact_name(model.id));
    rename(*context_, people_ids::contact_context(model.id));
    rename(*edit_, people_ids::contact_edit_button(model.id));
    rename(*delete_, people_ids::contact_delete_button(model.id));
    setAccessibleName(QString::fromStdString(model.name));
    name_->apply(model.name);
    context_->apply(model.context);
    // Hidden when empty, so the layout drops it together with its spacing.
    context_->setVisible(!model.context.empty());
    rename(*picture_refusal_, people_ids::contact_picture_refusal(model.id));
    picture_refusal_->apply(model.picture_refusal.value_or(""));
    edit_->apply(model.edit);
    delete_->apply(model.delete_command);
    // The button's hover names what it deletes.
    delete_->setToolTip(QString::fromStdString(model.delete_confirmation));
}

void PeopleContactRow::contextMenuEvent(QContextMenuEvent* event) {
    if (!model_) {
        return;
    }
    QMenu menu(this);
    add_menu_command(menu, updater_, model_->edit, people_ids::contact_edit_button(model_->id));
    add_menu_command(menu, updater_, model_->delete_command,
                     people_ids::contact_delete_button(model_->id),
                     QString::fromStdString(model_->delete_confirmation));
    // QMenu shows no tooltips unless asked, and the delete action carries its confirmation text as
    // one.
    menu.setToolTipsVisible(true);
    menu.exec(event->globalPos());
}

PeopleGroupSection::PeopleGroupSection(CoreUpdater& updater, ContactGroup group, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      segment_(documents::people::group::to_string(group)),
      title_(people_text()),
      rows_layout_(new QVBoxLayout),
      rows_(*rows_layout_) {
    rename(*title_, people_ids::group_name(segment_));
    title_->setFont(style::headline(title_->font()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(row_inset);
    layout->addWidget(title_);
    auto* panel = new PeoplePanel;
    rows_layout_->setContentsMargins(0, 0, 0, 0);
    rows_layout_->setSpacing(0);
    panel->setLayout(rows_layout_);
    layout->addWidget(panel);
}

void PeopleGroupSection::apply(const people_models::PeopleContactGroupViewModel& model) {
    title_->apply(model.title);
    using Contact = people_models::PeopleContactViewModel;
    // Rows are keyed by contact id. The second function makes a row without contact data; that
    // comes in through the third.
    rows_.apply<Contact>(
        model.contacts, [](const Contact& contact) { return contact.id; },
        [this](const Contact&) { return new PeopleContactRow(updater_, segment_); },
        [](PeopleContactRow& row, const Contact& contact) { row.apply(contact); });
}

// Follows the model's order, which becomes the Tab order, and skips contacts without a row. Call
// it after apply with the same model, or new contacts are left out.
std::vector<QWidget*> PeopleGroupSection::buttons(
    const people_models::PeopleContactGroupViewModel& model) const {
    std::vector<QWidget*> found;
    for (const auto& contact : model.contacts) {
        if (auto* row = rows_.find(contact.id)) {
            for (auto* button : row->buttons()) {
                found.push_back(button);
            }
        }
    }
    return found;
}

// Back is added before Continue, so the content's Tab chain ends in front of Back; Continue is
// primary and answers Return. add_contact_ belongs to no layout yet, and the first apply places
// it.
PeopleScreenView::PeopleScreenView(CoreUpdater& updater, QWidget* parent)
    : OnboardingStageView(people_ids::heading_text, style::max_content_width, parent),
      updater_(updater),
      empty_(new style::ReviewPanel),
      empty_title_(people_text()),
      empty_subtext_(people_text()),
      empty_layout_(new QVBoxLayout(empty_)),
      groups_layout_(new QVBoxLayout),
      groups_(*groups_layout_),
      add_row_(new QHBoxLayout),
      add_contact_(new CommandButton(updater, qid(people_ids::add_contact_button))),
      back_(add_command(updater, people_ids::back_button, false)),
      continue_(add_command(updater, people_ids::continue_button, true)),
      contact_sheet_(new PeopleContactSheet(updater, this)),
      delete_sheet_(new PeopleDeleteSheet(updater, this)) {
    add_contact_->setAutoDefault(true);
    empty_layout_->setContentsMargins(0, 0, 0, 0);
    empty_layout_->setSpacing(16);
    empty_title_->setFont(style::headline(empty_title_->font()));
    style::show_secondary(*empty_subtext_);
    empty_layout_->addWidget(empty_title_);
    empty_layout_->addWidget(empty_subtext_);
    groups_layout_->setContentsMargins(0, 0, 0, 0);
    groups_layout_->setSpacing(16);
    add_row_->setContentsMargins(0, 0, 0, 0);
    add_row_->addStretch(1);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(empty_);
    column->addLayout(groups_layout_);
    column->addLayout(add_row_);
    // Takes up the spare height below the content, so a short list stays at the top.
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    // The page follows the viewport's width, so long texts wrap instead of asking for sideways
    // scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(page);
    set_content(scroll);
}

void PeopleScreenView::apply(const people_models::PeopleScreenViewModel& model) {
    apply_header(model.heading, model.subtext);
    const bool empty = model.groups.empty();
    empty_title_->apply(model.empty_title);
    empty_subtext_->apply(model.empty_subtext);
    // isHidden is the widget's own flag. isVisible would also be false while a parent is hidden,
    // as when apply fills the screen before it is shown, and would misjudge the panel.
    if (empty_->isHidden() != !empty) {
        empty_->setVisible(empty);
    }
    // One add-contact button: in the empty panel, or on its own after the groups.
    QBoxLayout& home = empty ? static_cast<QBoxLayout&>(*empty_layout_) : *add_row_;
    // A negative index means the button is not in this layout yet. On the first apply it is in
    // neither, and removing it from the other does nothing.
    if (home.indexOf(add_contact_) < 0) {
        (empty ? static_cast<QBoxLayout&>(*add_row_) : *empty_layout_).removeWidget(add_contact_);
        home.addWidget(add_contact_, 0, empty ? Qt::AlignLeft : Qt::Alignment{});
    }
    using Group = people_models::PeopleContactGroupViewModel;
    groups_.apply<Group>(
        model.groups, [](const Group& group) { return group.value; },
        [this](const Group& group) { return new PeopleGroupSection(updater_, group.value); },
        [](PeopleGroupSection& section, const Group& group) { section.apply(group); });
    add_contact_->apply(model.add_contact);
    back_->apply(model.back);
    continue_->apply(model.continue_command);
    // Built after groups_.apply, because it needs the rows of this model. The chain runs through
    // the row buttons in the model's order and ends with the add button, just before the command
    // row.
    std::vector<QWidget*> chain;
    for (const auto& group : model.groups) {
        if (auto* section = groups_.find(group.value)) {
            const auto buttons = section->buttons(group);
            chain.insert(chain.end(), buttons.begin(), buttons.end());
        }
    }
    chain.push_back(add_contact_);
    order_tab_chain(std::move(chain));
    const auto sheet_shown = [this] {
        return contact_sheet_->isVisible() || delete_sheet_->isVisible();
    };
    // Read before the sheets are applied, so that comparing it with a second reading below shows
    // whether a sheet has just closed.
    const bool was_shown = sheet_shown();
    // The opener is noted only when no sheet was up, and before the sheets are applied, since
    // focus may move into them. One sheet giving way to another in the same apply keeps the first
    // opener.
    if (!was_shown && (model.workflow || model.delete_workflow)) {
        sheet_opener_ = window()->focusWidget();
    }
    // A workflow that is present is dereferenced twice to reach the sheet's model; an absent one
    // is passed as null.
    contact_sheet_->apply(model.workflow ? &**model.workflow : nullptr);
    delete_sheet_->apply(model.delete_workflow ? &**model.delete_workflow : nullptr);
    if (was_shown && !sheet_shown()) {
        // After the layouts have shown what moved.
        QMetaObject::invokeMethod(
            this, [this] { return_focus(); }, Qt::QueuedConnection);
    }
}

void PeopleScreenView::return_focus() {
    // The opener must still be inside this screen, enabled, and not hidden within it;
    // isVisibleTo(this) leaves aside whether the screen itself is on show.
    QWidget* target = sheet_opener_;
    // A saved first contact moves the add-contact command out of the empty panel, and a deleted
    // contact takes its row's buttons with it: the focus would fall to the next command, Back.
    if (target == nullptr || !isAncestorOf(target) || !target->isVisibleTo(this) ||
        !target->isEnabled()) {
        target = add_contact_;
    }
    target->setFocus(Qt::OtherFocusReason);
    // Forgotten once used, so the next sheet starts with a fresh opener.
    sheet_opener_.clear();
}

}  // namespace orvella::kit::onboarding
