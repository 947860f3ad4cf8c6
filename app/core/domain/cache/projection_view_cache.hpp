// What a view derives from the projections and keeps between its renders (the sidebar's contact
// rows, say). The view checks what it keeps against what it shows, so a change that drops the
// projections leaves it; the projection cache only keeps it, as long as the document is open.
#pragma once

namespace orvella::domain::cache {

class ProjectionViewCache {
  public:
    virtual ~ProjectionViewCache() = default;
};

}  // namespace orvella::domain::cache
