// The sidebar's foot: whether the device reaches the server and whether the workspace is in sync,
// as a coloured indicator (a symbol, or a small spinner while work is under way) beside the text of
// the status that decides it: one status at a time, so the foot never grows a line. Nothing shows
// without a text.
// Its identifier carries the sync state and cursor for automated checks. It sends nothing.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>
#include <string>

#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"

namespace orvella::kit::sidebar {

// The offline connection outranks a failed sync; online, the sync decides; connecting or
// reconnecting is progress.
enum class StatusState { Healthy, Progress, Offline, Failure };
StatusState status_state(const StatusModel& status);
// "sidebar.status.footer", with ".<sync word>.cursor.<n>" when both the sync state and the cursor
// are reported.
std::string status_identifier(const StatusModel& status);

class StatusSpinner;

class SidebarStatusFooter final : public QWidget {
  public:
    explicit SidebarStatusFooter(QWidget* parent = nullptr);
    void apply(const StatusModel& status);
    StatusState state() const { return state_; }

  private:
    void show_indicator(StatusState state);

    StatusState state_ = StatusState::Healthy;
    bool applied_ = false;
    QLabel* symbol_;
    StatusSpinner* spinner_;
    QLabel* connection_;
    QLabel* sync_;
};

}  // namespace orvella::kit::sidebar
