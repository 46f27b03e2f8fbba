/*
 * Writes a tool's outputs in one pending_writes batch, then deletes the inputs that no output
 * replaced, matching files by identity rather than by name; the outputs must already be written
 * when deletion runs, so that their identities can be found.
 */
#include "toolkit/io/output_files.hpp"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>

#include "toolkit/failures.hpp"
#include "toolkit/io/byte_paths.hpp"
#include "toolkit/io/files.hpp"
#include "toolkit/io/pending_writes.hpp"

namespace Io {

void write_output_files(const std::vector<output_file>& outputs) {
    pending_writes out;
    for (const output_file& o : outputs) out.add(o.path, o.bytes);
    // No target is replaced until every add has succeeded; if one throws, the destructor removes
    // the temporaries.
    out.commit();
}

void delete_replaced_inputs(const std::vector<std::string>& inputs, const std::vector<output_file>& outputs) {
    std::set<file_id> kept;
    for (const output_file& o : outputs)
        if (std::optional<file_id> id = identity(o.path)) kept.insert(*id);
    for (const std::string& p : inputs) {
        std::optional<file_id> id = identity(p);
        if (!id || kept.count(*id)) continue;  // gone (named twice), or one of the outputs
        std::string error;
        if (!remove_file(p, error)) throw SystemError(p + ": " + error);
        // Recorded so that another name for this same file later in the list is skipped.
        kept.insert(*id);
    }
}

}  // namespace Io
