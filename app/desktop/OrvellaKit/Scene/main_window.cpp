/*
 * Shows the view model's scene and stage as two lines of plain text and puts its title on the
 * window. Each apply derives the strings afresh and compares them with what is on screen, so no
 * copy of the model is kept and applying the same one twice changes nothing.
 */
#include "app/desktop/OrvellaKit/Scene/main_window.hpp"

#include <QVBoxLayout>
#include <QWidget>
#include <cctype>

#include "lib/wire/describe.hpp"

namespace orvella::kit {
namespace {

void set_text(QLabel& label, const std::string& text) {
    const auto value = QString::fromStdString(text);
    if (label.text() != value) {
        label.setText(value);
    }
}

}  // namespace

std::string scene_text(const view::ViewModel& model) {
    using Description = wire::UnitEnum<view::scene::SceneViewModel>;
    // The enumerator's number is the index into the names, so a value outside them makes at()
    // throw.
    std::string text(Description::case_names.at(static_cast<std::size_t>(model.scene)));
    // The case names are the enumeration's ("Initializing"); the window shows them in lower case.
    text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

std::string stage_text(const view::ViewModel& model) {
    std::string text(wire::VariantEnum<view::Stage>::case_names.at(model.stage.value.index()));
    // Only these two cases add a message; an empty one still leaves the colon and space.
    if (const auto* loading = orvella::get_if<view::Stage::Loading>(&model.stage.value)) {
        text += ": " + loading->message;
    } else if (const auto* failed = orvella::get_if<view::Stage::Failed>(&model.stage.value)) {
        text += ": " + failed->message;
    }
    return text;
}

MainWindow::MainWindow() : scene_(new QLabel), stage_(new QLabel) {
    setObjectName("main");
    scene_->setObjectName("scene");
    stage_->setObjectName("stage");
    // The layout gives both labels to content, and setCentralWidget gives content to the window,
    // which then deletes all three.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(scene_);
    layout->addWidget(stage_);
    layout->addStretch();
    setCentralWidget(content);
    resize(640, 400);
}

void MainWindow::apply(const view::ViewModel& model) {
    set_text(*scene_, scene_text(model));
    set_text(*stage_, stage_text(model));
    const auto title = QString::fromStdString(model.title.empty() ? "Orvella" : model.title);
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

}  // namespace orvella::kit
