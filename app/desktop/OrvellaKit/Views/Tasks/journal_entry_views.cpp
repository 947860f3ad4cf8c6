/*
 * Presents a journal entry on one of two stacked pages: a form while it is being edited, or the
 * recorded texts once it is completed. JournalEntryDetailsView::apply chooses the page from the
 * alternative the model holds. The form is built when first needed and rebuilt when the entry or
 * its attachment changes, because the callbacks from journal_entry_form_options keep both for the
 * form's whole life. The completed page is built once and updated in place.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/journal_entry_views.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::tasks {

namespace {

using view::components::form::FormFieldId;
namespace ids = identifiers::tasks;

constexpr int sentiment_symbol = 16;

QLabel* heading() {
    auto* label = new QLabel;
    label->setFont(style::headline(label->font()));
    return label;
}

// What the person wrote: a word too wide for the column (typed without spaces) ends in "…".
LongWordsLabel* recorded_text(std::string_view identifier) {
    auto* label = new LongWordsLabel;
    label->setObjectName(qid(identifier));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Qt gives a label with selectable text focus by click alone. Set after the interaction flags,
    // this adds the Tab key, without which the text could not be reached from the keyboard.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

void show_text(QLabel& label, const std::string& text) {
    const auto value = QString::fromStdString(text);
    // Unchanged text is left alone, so applying the same model again costs no new layout.
    if (label.text() != value) {
        label.setText(value);
    }
}

// The recorded text, read out as the value of its heading.
void show_recorded(LongWordsLabel& label, const std::string& text) {
    label.apply(text);
    // The description takes the whole text, not the shortened form on screen, so a screen reader
    // gets words that end in "…" in full. whole() is read after apply has given the label its new
    // text.
    if (label.accessibleDescription() != label.whole()) {
        label.setAccessibleDescription(label.whole());
    }
}

}  // namespace

QString journal_field_identifier(FormFieldId field) {
    switch (field) {
        case FormFieldId::Sentiment:
            return qid(ids::sentiment_choice);
        case FormFieldId::Comments:
            return qid(ids::comments_input);
        case FormFieldId::NextActionMode:
            return qid(ids::next_action_choice);
        case FormFieldId::NextActionEventName:
            return qid(ids::next_action_event_input);
        case FormFieldId::NextActionDate:
            return qid(ids::next_action_date_picker);
        // Observations has no case of its own and is answered here too.
        default:
            return qid(ids::observations_input);
    }
}

FormOptions journal_entry_form_options(std::string entry_id,
                                       std::optional<std::uint64_t> attachment) {
    FormOptions options;
    options.identifier = journal_field_identifier;
    options.multiline_sizing = [](FormFieldId) { return MultilineSizing::bounded(120); };
    // The callbacks run long after this function has returned, so they hold copies of the entry's
    // id and the attachment. The next action's name is addressed by entry id, the other texts by
    // attachment.
    options.text_edit = [entry_id, attachment](FormFieldId field,
                                               forms::forms::text::content::TextContent content) {
        if (field == FormFieldId::NextActionEventName) {
            return entry_next_action_name_event(entry_id, std::move(content.value));
        }
        // Any field but the comments is sent as the observations, so the event is only ever built
        // for one of these two and value() relies on it giving a result. With attachment 5, a
        // comments edit goes out as (5, Comments, text); without one, an observations edit goes
        // out as (0, Observations, text).
        return journal_entry_live_text_event(attachment.value_or(0),
                                             field == FormFieldId::Comments
                                                 ? FormFieldId::Comments
                                                 : FormFieldId::Observations,
                                             std::move(content.value))
            .value();
    };
    // The field is ignored: every date edited in this form is taken as the next action's.
    options.date_edit = [entry_id](FormFieldId, std::string text) {
        return entry_next_action_date_event(entry_id, std::move(text));
    };
    return options;
}

CompletedEntryView::CompletedEntryView(QWidget* parent)
    : QWidget(parent),
      observations_label_(heading()),
      observations_(recorded_text(ids::completed_observations)),
      sentiment_(new QWidget),
      sentiment_label_(heading()),
      sentiment_value_(new QWidget),
      sentiment_symbol_(new QLabel),
      sentiment_text_(new QLabel),
      comments_label_(heading()),
      comments_(recorded_text(ids::completed_comments)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::margin);
    // Stacks a heading closely over its value. The column is created without a parent; adding it
    // to layout hands it over, and this view becomes the parent of both widgets.
    const auto field = [layout](QLabel* label, QWidget* value) {
        auto* column = new QVBoxLayout;
        column->setSpacing(style::spacing::label);
        column->addWidget(label);
        column->addWidget(value);
        layout->addLayout(column);
    };
    field(observations_label_, observations_);
    // The reaction is not built with field because it needs a widget around heading and value, one
    // that can carry the accessible name and description for both.
    sentiment_->setObjectName(qid(ids::completed_sentiment));
    auto* sentiment = new QVBoxLayout(sentiment_);
    sentiment->setContentsMargins(0, 0, 0, 0);
    sentiment->setSpacing(style::spacing::label);
    sentiment->addWidget(sentiment_label_);
    auto* value = new QHBoxLayout(sentiment_value_);
    value->setContentsMargins(0, 0, 0, 0);
    value->setSpacing(style::spacing::tight);
    value->addWidget(sentiment_symbol_);
    value->addWidget(sentiment_text_);
    value->addStretch();
    sentiment->addWidget(sentiment_value_);
    layout->addWidget(sentiment_);
    field(comments_label_, comments_);
    layout->addStretch();
}

void CompletedEntryView::apply(const CompletedEntryModel& model) {
    show_text(*observations_label_, model.observations_label);
    show_recorded(*observations_, model.observations);
    show_text(*comments_label_, model.comments_label);
    show_recorded(*comments_, model.comments);
    show_text(*sentiment_label_, model.sentiment_label);
    // One element: the reaction's heading read with the reaction as its value.
    sentiment_->setAccessibleName(QString::fromStdString(model.sentiment_label));
    sentiment_->setAccessibleDescription(QString::fromStdString(model.sentiment));
    // The reaction is drawn only when both its icon and its colour are known. Otherwise the
    // heading stays alone on screen, while the accessible description set above still holds the
    // reaction.
    const bool drawn = model.sentiment_icon && model.sentiment_color;
    sentiment_value_->setVisible(drawn);
    if (drawn) {
        // Resolved against the view's palette as it is during this apply; the icon and the text
        // then share the one colour.
        const auto color = style::color(*model.sentiment_color, palette());
        sentiment_symbol_->setPixmap(style::tinted(
            QIcon(style::icon_fallback_path(*model.sentiment_icon)), sentiment_symbol, color));
        show_text(*sentiment_text_, model.sentiment);
        auto text_palette = sentiment_text_->palette();
        text_palette.setColor(QPalette::WindowText, color);
        sentiment_text_->setPalette(text_palette);
    }
}

JournalEntryDetailsView::JournalEntryDetailsView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      pages_(new QStackedWidget),
      completed_(new CompletedEntryView) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    // Only the completed page exists at first; the form waits for the first entry that is being
    // edited.
    pages_->addWidget(completed_);
}

void JournalEntryDetailsView::apply(const EntryDetailsModel& model) {
    // Returns without touching the form, which stays in the stack with its form_for_, so editing
    // the same entry and attachment again finds the same form.
    if (const auto* viewing = orvella::get_if<EntryDetailsModel::Viewing>(&model.value)) {
        completed_->apply(*viewing->entry);
        if (pages_->currentWidget() != completed_) {
            pages_->setCurrentWidget(completed_);
        }
        return;
    }
    const auto& form = orvella::get<EntryDetailsModel::Editing>(model.value).editing->form;
    // Both parts count: an entry that goes from no attachment to attachment 5 needs a new form,
    // since the old one's callbacks would still send its texts with 0.
    const auto made_for = std::pair(form.entry_id, form.attachment);
    if (form_ == nullptr || form_for_ != made_for) {
        // Another entry, or another live form: fields of their own.
        delete form_;
        // On first use form_ is null and deleting it does nothing. Later the deleted form leaves
        // the stack by itself, which may bring the completed page forward until the switch below.
        form_ = new FormView(updater_, journal_entry_form_options(form.entry_id, form.attachment));
        pages_->addWidget(form_);
        form_for_ = made_for;
    }
    // The form gets its fields before its page is brought forward, so a new form is not shown
    // empty first.
    form_->apply(form.schema);
    if (pages_->currentWidget() != form_) {
        pages_->setCurrentWidget(form_);
    }
}

}  // namespace orvella::kit::tasks
