/*
 * Shows a person's latest journal entries as a column of cards that outlive updates.
 * RecentEntriesView::apply matches the cards to the new entries by id, creates and deletes cards
 * as needed, puts them in order and then passes each its entry. A card ignores an entry equal to
 * the one it holds; otherwise it stores the entry, refreshes its texts and resolves its colours
 * from the palette. The stored entry also serves later events: a click sends its command and a
 * theme change reads its colours again.
 */
#include "app/desktop/OrvellaKit/Views/Profile/recent_entries_view.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text_view.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::profile {

namespace {

constexpr int entry_max_width = 1568;
constexpr int entry_column = 320;
constexpr int entry_gap = 32;
constexpr int entry_symbol = 16;

// Joins the entry's id and a suffix: id "7" with ".open" gives "profile.recent-entry.7.open". An
// empty suffix names the card itself.
QString entry_identifier(const std::string& id, const char* suffix) {
    return QStringLiteral("profile.recent-entry.") + qtext(id) + QString::fromLatin1(suffix);
}

QLabel* small_heading() {
    auto* label = new QLabel;
    label->setFont(style::sized(label->font(), 0.92, QFont::DemiBold));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Replaces only the text colour and keeps the rest of the label's palette. The comparison avoids
// setting an equal palette, which would have the label handle a change for nothing.
void tint(QLabel& label, const QColor& color) {
    auto palette = label.palette();
    if (palette.color(QPalette::WindowText) != color) {
        palette.setColor(QPalette::WindowText, color);
        label.setPalette(palette);
    }
}

// The symbol in a colour, redrawn only when either changes.
void show_symbol(QLabel& label, view::icon::AppIcon icon, const QColor& color) {
    // The key includes the alpha, because the kind's symbol is drawn at half strength: an icon of
    // value 3 in #ff8800 at half alpha gives "3/#80ff8800". A plain colour name would leave the
    // alpha out, and a change in it would go unnoticed.
    const auto key =
        QStringLiteral("%1/%2").arg(static_cast<int>(icon)).arg(color.name(QColor::HexArgb));
    if (label.property("look").toString() != key) {
        label.setProperty("look", key);
        label.setPixmap(style::tinted(style::icon(icon), entry_symbol, color));
    }
}

}  // namespace

// One entry's card. Its id is fixed at construction, since the object names are built from it,
// while everything it shows comes later through apply. Until then model_ is empty, and the
// handlers that need it do nothing.
class RecentEntryCard final : public QFrame {
  public:
    RecentEntryCard(CoreUpdater& updater, const std::string& id)
        : updater_(updater),
          id_(id),
          header_(new QPushButton),
          kind_(new QLabel),
          title_(new QLabel),
          date_(new QLabel),
          observations_label_(small_heading()),
          observations_(new ProseTextView(entry_identifier(id, ".observations.disclosure.button"))),
          reaction_label_(small_heading()),
          sentiment_icon_(new QLabel),
          sentiment_(new QLabel),
          comments_(new ProseTextView(entry_identifier(id, ".reaction.disclosure.button"))),
          content_(new QBoxLayout(QBoxLayout::LeftToRight)),
          divider_(new QFrame) {
        setObjectName(entry_identifier(id, ""));
        setFrameShape(QFrame::StyledPanel);
        setMaximumWidth(entry_max_width);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(style::spacing::form, style::spacing::form, style::spacing::form,
                                   style::spacing::form);
        column->setSpacing(style::spacing::form);
        // Fills the header button with its own row of labels; it relies on id_ and the labels,
        // which the initialisers above have already set up.
        build_header();
        column->addWidget(header_);
        auto* observations = new QVBoxLayout;
        observations->setSpacing(style::spacing::label);
        observations->addWidget(observations_label_);
        observations->addWidget(observations_);
        observations->addStretch();
        auto* reaction = new QVBoxLayout;
        reaction->setSpacing(style::spacing::label);
        auto* reaction_heading = new QHBoxLayout;
        reaction_heading->setSpacing(style::spacing::tight);
        reaction_heading->addWidget(reaction_label_);
        reaction_heading->addStretch();
        // The stretch before this can shrink to nothing, so the fixed spacing keeps the heading
        // and the sentiment apart on a narrow card.
        reaction_heading->addSpacing(style::spacing::label);
        sentiment_icon_->setFixedSize(entry_symbol, entry_symbol);
        reaction_heading->addWidget(sentiment_icon_);
        sentiment_->setObjectName(entry_identifier(id, ".sentiment"));
        sentiment_->setFont(style::sized(sentiment_->font(), 0.92));
        reaction_heading->addWidget(sentiment_);
        reaction->addLayout(reaction_heading);
        reaction->addWidget(comments_);
        reaction->addStretch();
        divider_->setFrameShape(QFrame::VLine);
        divider_->setFrameShadow(QFrame::Plain);
        divider_->setForegroundRole(QPalette::Mid);
        content_->setSpacing(entry_gap);
        // Both halves have a stretch of 1 and the divider none, so the spare width is shared
        // between the texts.
        content_->addLayout(observations, 1);
        content_->addWidget(divider_);
        content_->addLayout(reaction, 1);
        column->addLayout(content_);
    }

    const std::string& id() const { return id_; }

    void apply(const RecentEntry& entry) {
        // An empty model_ equals no entry, so the first call always goes through.
        if (model_ == entry) {
            return;
        }
        model_ = entry;
        const auto spoken = qtext(entry.accessibility_label);
        setAccessibleName(spoken);
        // The button has no text of its own, only child labels, so it needs the spoken name as
        // well as the card.
        header_->setAccessibleName(spoken);
        header_->setToolTip(qtext(entry.open.label));
        header_->setEnabled(entry.open.enabled);
        // The kind appears only as a symbol; this name puts it into words.
        kind_->setAccessibleName(qtext(entry.kind_label));
        show_label(*title_, entry.title);
        show_label(*date_, entry.date_label);
        show_label(*observations_label_, entry.observations_label);
        observations_->apply(entry.observations);
        show_label(*reaction_label_, entry.sentiment_label);
        show_label(*sentiment_, entry.sentiment_value_label);
        comments_->apply(entry.comments);
        // Comes after model_ is stored, because the colours and symbols are read from there.
        show_colours();
    }

  protected:
    void changeEvent(QEvent* event) override {
        QFrame::changeEvent(event);
        // The kind's and the sentiment's colours are taken again in the new theme.
        if (event->type() == QEvent::PaletteChange) {
            show_colours();
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        // The two columns, the gaps and the divider come to 640 + 64 + 2 = 706, to which the
        // card's left and right margins are added. A card exactly that wide still shows its halves
        // side by side.
        QFrame::resizeEvent(event);
        // Two columns of 320 with the divider and the gaps around it, inside the card's margins.
        const int wide = 2 * entry_column + 2 * entry_gap + 2 + 2 * style::spacing::form;
        const bool stacked = event->size().width() < wide;
        const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
        // Acts only when the arrangement flips. Direction, spacing and divider change together:
        // stacked halves use the smaller form spacing in place of the gap and have no vertical
        // line between them.
        if (content_->direction() != direction) {
            content_->setDirection(direction);
            content_->setSpacing(stacked ? style::spacing::form : entry_gap);
            divider_->setVisible(!stacked);
        }
    }

  private:
    // The kind's symbol and the sentiment in their colours as the card's theme has them now.
    void show_colours() {
        // A palette change can arrive before the first entry, when there is nothing to colour yet.
        if (!model_) {
            return;
        }
        // The kind's symbol at half strength.
        auto kind_color = style::color(model_->color, palette());
        kind_color.setAlphaF(0.5F);
        show_symbol(*kind_, model_->icon, kind_color);
        // Resolved against the card's palette and not the label's, whose text colour tint has
        // replaced.
        const auto sentiment_color = style::color(model_->sentiment_color, palette());
        show_symbol(*sentiment_icon_, model_->sentiment_icon, sentiment_color);
        tint(*sentiment_, sentiment_color);
    }

    void build_header() {
        header_->setObjectName(entry_identifier(id_, ".open"));
        header_->setFlat(true);
        header_->setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(header_);
        row->setContentsMargins(style::spacing::tight, style::spacing::tight, style::spacing::tight,
                                style::spacing::tight);
        row->setSpacing(style::spacing::label);
        kind_->setFixedSize(entry_symbol, entry_symbol);
        title_->setFont(style::headline(title_->font()));
        date_->setFont(style::sized(date_->font(), 0.92));
        style::show_secondary(*date_);
        for (auto* label : {kind_, title_, date_}) {
            // The labels lie on top of the button; letting the mouse pass through them makes a
            // press on the title or the date count as a press on the button.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        row->addWidget(kind_);
        row->addWidget(title_);
        row->addStretch();
        row->addSpacing(style::spacing::form);
        row->addWidget(date_);
        // A push button works out its size from its own text and icon and not from a layout placed
        // inside it, so the height is taken from the row. It is measured once, after the fonts,
        // margins and labels are in place.
        header_->setMinimumHeight(row->sizeHint().height());
        connect(header_, &QPushButton::clicked, this, [this] {
            // The entry is read at the time of the click, so a card that has been updated sends
            // its current command.
            if (model_) {
                send_command(updater_, model_->open);
            }
        });
    }

    CoreUpdater& updater_;
    std::string id_;
    std::optional<RecentEntry> model_;
    QPushButton* header_;
    QLabel* kind_;
    QLabel* title_;
    QLabel* date_;
    QLabel* observations_label_;
    ProseTextView* observations_;
    QLabel* reaction_label_;
    QLabel* sentiment_icon_;
    QLabel* sentiment_;
    ProseTextView* comments_;
    QBoxLayout* content_;
    QFrame* divider_;
};

RecentEntriesView::RecentEntriesView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent), updater_(updater), title_(new QLabel), cards_layout_(new QVBoxLayout) {
    setObjectName(qid(identifiers::profile::recent_entries));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style::spacing::form);
    title_->setFont(style::sized(title_->font(), 1.2, QFont::DemiBold));
    column->addWidget(title_);
    cards_layout_->setSpacing(style::spacing::form);
    column->addLayout(cards_layout_);
}

void RecentEntriesView::apply(const std::string& title, const std::vector<RecentEntry>& entries) {
    show_label(*title_, title);
    // Keyed by the entry: a card whose entry left goes, a new entry gets a new card.
    std::vector<RecentEntryCard*> kept;
    for (const auto& entry : entries) {
        // Cards already taken are null in the list and are skipped. If two entries shared an id,
        // the first would take the existing card and the second would get a new one.
        auto found = std::find_if(cards_.begin(), cards_.end(), [&](const auto* card) {
            return card != nullptr && card->id() == entry.id;
        });
        if (found != cards_.end()) {
            kept.push_back(*found);
            *found = nullptr;
        } else {
            kept.push_back(new RecentEntryCard(updater_, entry.id));
        }
    }
    // What is left are the cards whose entries are gone; the taken ones are null, and deleting
    // null does nothing. This comes before the ordering below, so that the layout's positions
    // count only cards that stay.
    for (auto* card : cards_) {
        delete card;
    }
    cards_ = std::move(kept);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // A new card is not in the layout yet, so indexOf gives -1 and it is inserted. For a move
        // from A, B, C to C, A, B, only C is inserted, at 0; A and B are then already at 1 and 2.
        if (cards_layout_->indexOf(cards_[index]) != static_cast<int>(index)) {
            cards_layout_->insertWidget(static_cast<int>(index), cards_[index]);
        }
        cards_[index]->apply(entries[index]);
    }
}

}  // namespace orvella::kit::profile
