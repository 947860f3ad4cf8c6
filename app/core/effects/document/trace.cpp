/*
 * Builds the printed forms of traces and heads; the stream operators go through the string
 * functions, so both outputs stay alike.
 */
#include "app/core/effects/document/trace.hpp"

#include "lib/wire/quoted_text.hpp"

namespace orvella::effects::document {

std::string to_string(const DocumentTrace& trace) {
    return "session " + to_string(trace.session_id) + ", task " +
           std::to_string(trace.sync_task_id) + ", request " + to_string(trace.document_request_id);
}

std::ostream& operator<<(std::ostream& out, const DocumentTrace& trace) {
    return out << "DocumentTrace(" << to_string(trace) << ')';
}

std::string debug_string(const DocumentHeads& heads) {
    std::string out = "DocumentHeads([";
    for (std::size_t index = 0; index < heads.texts.size(); ++index) {
        // The separator goes before every text but the first, so one head gives ["ab"] and none
        // gives [].
        if (index > 0) {
            out += ", ";
        }
        wire::append_quoted(out, heads.texts[index]);
    }
    return out + "])";
}

std::ostream& operator<<(std::ostream& out, const DocumentHeads& heads) {
    return out << debug_string(heads);
}

}  // namespace orvella::effects::document
