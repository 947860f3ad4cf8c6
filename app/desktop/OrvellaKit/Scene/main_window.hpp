// The application's main window until the scene's own windows exist: the root view model's scene
// and stage as plain text. It draws the held view model on the next turn of the event loop after
// each change, in place.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <string>

#include "app/core/view/view_model.hpp"

namespace orvella::kit {

// "initializing", "authenticating" or "active".
std::string scene_text(const view::ViewModel& model);
// The stage's case, with its message where it carries one ("loading: Starting…").
std::string stage_text(const view::ViewModel& model);

class MainWindow final : public QMainWindow {
  public:
    MainWindow();
    void apply(const view::ViewModel& model);

  private:
    QLabel* scene_;
    QLabel* stage_;
};

}  // namespace orvella::kit
