// Which contacts the open document's edits changed, revision by revision, so that a view keeping
// one row per contact takes up only those an edit touched instead of comparing every contact on
// each render. Each edit whose log names contacts is one revision; a change whose contacts are not
// known (a replaced or rolled-back document, an edit without a log) is a revision after which no
// earlier one can be followed. Only the last revisions are remembered: a view further behind
// compares every contact, as it does for one it never saw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "app/core/documents/id.hpp"

namespace orvella::documents::workspace {
struct WorkspaceEditLog;
}  // namespace orvella::documents::workspace

namespace orvella::domain::cache {

class ContactRevisions {
  public:
    // Where a view stands: the revision of one document's history it has taken up.
    struct Point {
        std::uint64_t history;
        std::uint64_t revision;
        friend bool operator==(const Point&, const Point&) = default;
    };

    ContactRevisions();
    // A copy is a history of its own, which no point of the original's follows.
    ContactRevisions(const ContactRevisions&);
    ContactRevisions& operator=(const ContactRevisions&);

    // An edit's log: the contacts it names are changed. None is a change of unknown contacts.
    void note(const documents::workspace::WorkspaceEditLog* changes);
    // Any contact may have changed.
    void note_unknown();

    Point now() const { return {history_, revision_}; }
    // Every contact changed since `point`, each at least once; none when they are not known
    // (another history, a change of unknown contacts since, or too far behind).
    std::optional<std::vector<documents::id::ContactId>> changed_since(Point point) const;

    // How many edits naming contacts are remembered.
    static constexpr std::size_t kRemembered = 64;

  private:
    struct Revision {
        std::uint64_t revision;
        std::vector<documents::id::ContactId> contacts;
    };

    std::uint64_t history_;
    std::uint64_t revision_ = 0;
    // No change before it can be followed.
    std::uint64_t known_from_ = 0;
    std::deque<Revision> revisions_;
};

}  // namespace orvella::domain::cache
