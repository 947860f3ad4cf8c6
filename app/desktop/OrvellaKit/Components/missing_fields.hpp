// What a form still lacks, read from its view model: the required texts left blank, the choices
// and reactions with nothing chosen, the dates set to none, and a custom repetition not yet
// applied. A refused command of the form names these fields, by their own labels, so the person
// sees what to fill in.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "app/core/view/components/form/form.hpp"

namespace orvella::kit {

// The labels of the missing fields, in the form's order.
std::vector<std::string> missing_field_labels(const view::components::form::FormViewModel& form);

// The labels of the fields that can lack their value, in the form's order.
std::vector<std::string> missable_field_labels(const view::components::form::FormViewModel& form);

// The labels as one line: "Context, Next action".
QString missing_fields_text(const std::vector<std::string>& labels);

// The line that names them: a warning mark and the labels, in the warning colour.
class MissingFieldsLine final : public QWidget {
  public:
    explicit MissingFieldsLine(QWidget* parent = nullptr);
    // Keeps the room the text `room` takes, the line shown or not, so that nothing around it
    // moves as it comes, grows, shrinks or goes.
    void reserve(const QString& room);
    // Shown while `shown` and something is missing.
    void apply(const QString& missing, bool shown);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // The mark in the red of the palette in force.
    void show_mark();

    class Room;

    QLabel* mark_;
    QLabel* text_;
    // Holds the room of the longest line the form can show.
    Room* room_;
};

}  // namespace orvella::kit
