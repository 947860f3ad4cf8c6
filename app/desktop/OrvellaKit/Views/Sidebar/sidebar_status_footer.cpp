/*
 * Reduces a connection status and a sync status to one StatusState, which picks the indicator, and
 * to at most one visible label. `apply` is the single entry point: it renames the widget, redraws
 * the indicator if the state changed, chooses the label and then hides or shows the whole foot.
 * `status_state` and `status_identifier` are free functions that depend on the model alone. The
 * foot starts hidden and stays so until a status brings a text.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_status_footer.hpp"

#include <QPainter>
#include <QTimer>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_painting.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::sidebar {

namespace {

using view::authenticated::cloud_session::ConnectionStatusViewModel;
using Sync = models::WorkspaceConductorSyncStatusViewModel;

constexpr int status_indicator_size = 16;
constexpr int status_label_spacing = 8;

// These words become part of the widget's object name through status_identifier, so changing one
// changes the name that automated checks look up.
std::string_view sync_word(Sync sync) {
    switch (sync) {
        case Sync::Synced:
            return "synced";
        case Sync::Saving:
            return "saving";
        case Sync::Syncing:
            return "syncing";
        case Sync::Rekeying:
            return "rekeying";
        case Sync::WaitingForRingRefresh:
            return "waiting";
        case Sync::DiskFull:
            return "disk_full";
        case Sync::CannotSave:
            return "cannot_save";
        case Sync::Unreadable:
            return "unreadable";
        case Sync::ServerDisagrees:
            return "server_disagrees";
        case Sync::Failed:
            return "failed";
    }
    // Reached only by a value that is none of the enumerators; it reads as a failure.
    return "failed";
}

// Offline and Failure share the error colour; only the symbol chosen in show_indicator tells them
// apart.
QColor state_color(StatusState state, const QPalette& palette) {
    switch (state) {
        case StatusState::Healthy:
            return style::is_dark(palette) ? QColor(0x30D158) : QColor(0x34C759);
        case StatusState::Progress:
            return style::is_dark(palette) ? QColor(0xFF9F0A) : QColor(0xFF9500);
        case StatusState::Offline:
        case StatusState::Failure:
            return style::error_color(palette);
    }
    return palette.color(QPalette::WindowText);
}

// Writes to the label only where something differs, so applying the same status again causes no
// new layout. An absent text clears the label as well as hiding it.
void show_status_text(QLabel& label, const std::optional<std::string>& text) {
    const auto shown = QString::fromStdString(text.value_or(""));
    if (label.text() != shown) {
        label.setText(shown);
    }
    // isHidden reports the label's own flag, while isVisible would also be false whenever the foot
    // around it is hidden. The two sides are equal exactly when the flag is wrong: hidden with a
    // text, or not hidden without one.
    if (label.isHidden() == text.has_value()) {
        label.setVisible(text.has_value());
    }
}

}  // namespace

// A small turning arc in the state's colour.
class StatusSpinner final : public QWidget {
  public:
    // Each tick turns the arc by 30 degrees, so a full turn takes 12 ticks of 80 ms, just under a
    // second. The timer is started and stopped by the show and hide events, so a hidden spinner
    // costs no wake-ups.
    StatusSpinner() {
        setFixedSize(status_indicator_size, status_indicator_size);
        timer_.setInterval(80);
        connect(&timer_, &QTimer::timeout, this, [this] {
            angle_ = (angle_ + 30) % 360;
            update();
        });
    }
    void set_color(const QColor& color) {
        if (color_ != color) {
            color_ = color;
            update();
        }
    }

  protected:
    void showEvent(QShowEvent* /*event*/) override { timer_.start(); }
    void hideEvent(QHideEvent* /*event*/) override { timer_.stop(); }
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(color_, 2);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        constexpr int sixteenths = 16;
        // drawArc counts in sixteenths of a degree and anticlockwise, so the negated start makes
        // the arc turn clockwise as the angle grows. The inset of 2 leaves room for the 2 pixel
        // pen, and the arc covers three quarters of the circle.
        painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -angle_ * sixteenths,
                        270 * sixteenths);
    }

  private:
    QTimer timer_;
    QColor color_;
    int angle_ = 0;
};

// The order of the tests is the ranking. Offline with DiskFull gives Failure, but Offline with
// Failed gives Offline, because the connection is tested between the two groups of sync errors. An
// absent sync status matches none of the error tests.
StatusState status_state(const StatusModel& status) {
    // A disk that refuses writes loses every change made from now on, whatever the connection:
    // it outranks being offline, which only delays them.
    if (status.sync_status == Sync::DiskFull || status.sync_status == Sync::CannotSave) {
        return StatusState::Failure;
    }
    if (status.connection_status == ConnectionStatusViewModel::Offline) {
        return StatusState::Offline;
    }
    // Changes kept out for good, or a server that keeps contradicting this device, are told as a
    // failure: waiting mends nothing.
    if (status.sync_status == Sync::Failed || status.sync_status == Sync::Unreadable ||
        status.sync_status == Sync::ServerDisagrees) {
        return StatusState::Failure;
    }
    if (status.connection_status == ConnectionStatusViewModel::Online) {
        // Online without any sync status counts as healthy; online with Saving, for example, is
        // progress.
        return !status.sync_status || *status.sync_status == Sync::Synced ? StatusState::Healthy
                                                                          : StatusState::Progress;
    }
    // Any connection that is neither offline nor online ends here, even when the last sync status
    // was Synced.
    return StatusState::Progress;
}

// With Synced and cursor 42 the suffix is ".synced.cursor.42". If either value is absent the plain
// name is returned, never half a suffix.
std::string status_identifier(const StatusModel& status) {
    std::string identifier(identifiers::sidebar::status_footer);
    if (status.sync_status && status.sync_cursor) {
        identifier += ".";
        identifier += sync_word(*status.sync_status);
        identifier += ".cursor." + std::to_string(*status.sync_cursor);
    }
    return identifier;
}

// The labels and the spinner are created without a parent; the layouts installed on this widget
// adopt them, and it then owns and deletes them.
SidebarStatusFooter::SidebarStatusFooter(QWidget* parent)
    : QWidget(parent),
      symbol_(new QLabel),
      spinner_(new StatusSpinner),
      connection_(new QLabel),
      sync_(new QLabel) {
    setObjectName(qid(identifiers::sidebar::status_footer));
    symbol_->setFixedSize(status_indicator_size, status_indicator_size);
    symbol_->setAccessibleName(QString());
    auto* labels = new QHBoxLayout;
    for (auto* label : {connection_, sync_}) {
        label->setFont(caption_font(label->font()));
        style::show_secondary(*label);
        labels->addWidget(label);
    }
    labels->setSpacing(status_label_spacing);
    labels->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(style::spacing::form, style::spacing::label, style::spacing::label,
                            style::spacing::label);
    row->setSpacing(status_label_spacing);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    row->addLayout(labels, 1);
    spinner_->hide();
    hide();
}

// Exactly one of symbol and spinner is shown afterwards. The spinner gets its colour before it
// becomes visible, so its first frame is already right.
void SidebarStatusFooter::show_indicator(StatusState state) {
    const auto color = state_color(state, palette());
    const bool spinning = state == StatusState::Progress;
    if (spinning) {
        spinner_->set_color(color);
    } else {
        const auto mark = state == StatusState::Healthy   ? style::ShellIcon::Checkmark
                          : state == StatusState::Offline ? style::ShellIcon::Offline
                                                          : style::ShellIcon::Warning;
        symbol_->setPixmap(style::tinted(style::icon(mark), status_indicator_size, color));
    }
    symbol_->setVisible(!spinning);
    spinner_->setVisible(spinning);
}

void SidebarStatusFooter::apply(const StatusModel& status) {
    const auto identifier = QString::fromStdString(status_identifier(status));
    if (objectName() != identifier) {
        setObjectName(identifier);
    }
    const auto state = status_state(status);
    // `state_` starts as Healthy, so comparing states alone would skip the indicator when the
    // first status is healthy. `applied_` forces that first call.
    if (!applied_ || state != state_) {
        state_ = state;
        show_indicator(state);
    }
    applied_ = true;
    // One status at a time, the one the indicator shows: "Offline" beside "Syncing…" would say
    // two things at once. The connection decides while it is not online, unless a sync failed.
    const bool connection_decides = status.connection_label && state != StatusState::Failure;
    // Offline with a connection label shows that label and drops the sync text. Offline with
    // DiskFull is a Failure, so the sync label is shown instead.
    show_status_text(*connection_,
                     connection_decides ? status.connection_label : std::optional<std::string>());
    show_status_text(*sync_, connection_decides ? std::optional<std::string>() : status.sync_label);
    QStringList read;
    // Must run after both labels are updated, since it reads their hidden flags and texts to build
    // what a screen reader announces.
    for (const auto* label : {connection_, sync_}) {
        if (!label->isHidden()) {
            read << label->text();
        }
    }
    setAccessibleName(read.join(QStringLiteral(", ")));
    const bool shown = status.connection_label || status.sync_label;
    if (isHidden() == shown) {
        setVisible(shown);
    }
}

}  // namespace orvella::kit::sidebar
