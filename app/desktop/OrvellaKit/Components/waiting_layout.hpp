// A screen that waits for the core: a busy indicator above the core's message, centred.
#pragma once

#include <QWidget>
#include <string>

#include "app/desktop/OrvellaKit/Components/prose_text.hpp"

namespace orvella::kit {

class WaitingLayout final : public QWidget {
  public:
    explicit WaitingLayout(const QString& identifier = {}, QWidget* parent = nullptr);
    void apply(const std::string& message);
    QString message() const { return message_->text(); }

  private:
    ProseText* message_;
};

}  // namespace orvella::kit
