// Assembling, replacing and deleting node values over rows.
#include "platform/cloud/NodeStore.h"

namespace sg::platform {

namespace {

// Joins only the first count names, so callers can address each level of a path: for a, b, c a
// count of 2 gives "a/b", and 0 gives the empty text, the root.
std::string JoinNames(const std::vector<std::string_view>& names, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += '/';
        text += names[i];
    }
    return text;
}

// The root is the empty text, so joining without this case would give "/name", a path with an
// empty first name.
std::string Below(const std::string& base, std::string_view name) {
    return base.empty() ? std::string(name) : base + '/' + std::string(name);
}

// Row paths come from the file and go into log lines: show them without control bytes.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    return text.size() > 200 ? out + "..." : out;
}

// The names of a row below base ("base/a/b" gives a, b), or an empty list when a name breaks the
// node name rule.
std::vector<std::string_view> NamesBelow(const std::string& base, std::string_view rowPath,
                                         std::string* problem) {
    // rowPath must lie strictly below base: the cut also takes the '/' after base, and substr
    // throws when given base itself. Under the root there is no slash to skip.
    std::string_view rest = rowPath.substr(base.empty() ? 0 : base.size() + 1);
    std::vector<std::string_view> names;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        // An empty name, as in "a//b" or after a trailing slash, is caught here too, so a good row
        // gives at least one name and an empty list can stand for failure.
        if (std::string why = NodePath::NameProblem(name); !why.empty()) {
            *problem = "row path: " + why;
            return {};
        }
        names.push_back(name);
        if (slash == std::string_view::npos) return names;
        rest.remove_prefix(slash + 1);
    }
}

std::string RowProblem(const std::string& base, const std::string& rowPath, std::string_view json) {
    std::string problem;
    if (rowPath != base && NamesBelow(base, rowPath, &problem).empty()) return problem;
    return NodeJson::Problem(json);
}

// Null array elements stay, but objects inside arrays are still cleaned. An object that loses all
// its members stays as {}: {"a":null,"b":{"c":null},"d":[null]} becomes {"b":{},"d":[null]}. A
// value that is null itself is left to the caller.
void DropNullMembers(NodeJson::Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                it = value.erase(it);
            } else {
                DropNullMembers(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) DropNullMembers(element);
    }
}

CloudError Malformed(const std::string& rowPath, const std::string& problem) {
    return {CloudErrorCode::MalformedData, Printable(rowPath),
            "stored JSON cannot be read (" + problem + ")"};
}

}  // namespace

// Looks from the root down to the node; as no row lies below another, the first row found decides
// the answer. Users/7/Gold tries "", "Users", "Users/7" and "Users/7/Gold", and only then the rows
// below.
NodeStore::ReadResult NodeStore::Read(const NodePath& path) {
    ReadResult result;
    const std::vector<std::string_view> names = path.Names();
    try {
        _rows.Begin(false);
        // A row at the node or above it holds the whole value.
        for (std::size_t count = 0; count <= names.size(); ++count) {
            const std::string rowPath = JoinNames(names, count);
            auto row = _rows.Get(rowPath);
            if (!row) continue;
            NodeJson::Parsed parsed = NodeJson::Parse(*row);
            if (!parsed.value) {
                result.error = Malformed(rowPath, parsed.problem);
                break;
            }
            // Walks the names the row path did not cover. With the row at the node itself there
            // are none, and node stays the whole value.
            const Json* node = &*parsed.value;
            for (std::size_t i = count; i < names.size() && node; ++i)
                node = NodeJson::Member(*node, names[i]);
            // A missing member and a null one both mean the node does not exist. A part is copied,
            // not moved, because node may point deep inside parsed.
            if (node && !node->is_null())
                result.value = std::make_unique<Json>(
                    count == names.size() ? std::move(*parsed.value) : Json(*node));
            _rows.Commit();
            return result;
        }
        if (!result.error) {
            // Otherwise the value is assembled from the rows below.
            Json assembled;
            const std::string& base = path.ToString();
            _rows.ForEachBelow(base, [&](const std::string& rowPath, std::string_view json) {
                // The callback cannot stop the walk, so after the first bad row the rest are
                // passed over and the first error is kept.
                if (result.error) return;
                std::string problem;
                const auto below = NamesBelow(base, rowPath, &problem);
                NodeJson::Parsed parsed;
                if (problem.empty()) parsed = NodeJson::Parse(json);
                if (!problem.empty() || !parsed.value) {
                    result.error = Malformed(rowPath, problem.empty() ? parsed.problem : problem);
                    return;
                }
                if (parsed.value->is_null()) return;
                Json* node = &assembled;
                // The [] adds a missing member as null, which the next step turns into an object:
                // below Users/7 the row Users/7/Hero/Level holding 3 becomes {"Hero":{"Level":3}}.
                for (std::string_view name : below) {
                    if (!node->is_object()) *node = Json::object();
                    node = &(*node)[std::string(name)];
                }
                *node = std::move(*parsed.value);
            });
            if (!result.error && !assembled.is_null())
                result.value = std::make_unique<Json>(std::move(assembled));
            result.assembled = !result.error;
        }
        _rows.Commit();
    } catch (const std::exception& e) {
        _rows.Rollback();
        result.value.reset();
        result.error = CloudError{CloudErrorCode::StorageFailed, path.ToString(), e.what()};
    }
    if (result.error) result.value.reset();
    return result;
}

NodeStore::Change NodeStore::FromText(const NodePath& path, std::string_view json) {
    Change change;
    change.path = path;
    NodeJson::Parsed parsed = NodeJson::Parse(json);
    if (!parsed.value) {
        change.error = CloudError{CloudErrorCode::InvalidJson, path.ToString(),
                                  "refused to write it (" + parsed.problem + ")"};
        return change;
    }
    // Members are cleaned before the test for null; the text null itself ends as an empty value,
    // which ApplyRows takes as a delete.
    DropNullMembers(*parsed.value);
    if (!parsed.value->is_null()) change.value = std::move(parsed.value);
    return change;
}

NodeStore::Change NodeStore::FromTree(const NodePath& path, Json value) {
    Change change;
    change.path = path;
    // A tree built in memory has not been through the parser, so it is checked here; a refused
    // change carries its error to Apply, which skips it.
    if (std::string problem = NodeJson::TreeProblem(value); !problem.empty()) {
        change.error = CloudError{CloudErrorCode::InvalidJson, path.ToString(),
                                  "refused to write it (" + problem + ")"};
        return change;
    }
    DropNullMembers(value);
    if (!value.is_null()) change.value = std::move(value);
    return change;
}

NodeStore::WriteResult NodeStore::Set(const NodePath& path, std::string_view json,
                                      std::vector<std::string>& reports) {
    std::vector<Change> changes;
    changes.push_back(FromText(path, json));
    return Apply(changes, reports).front();
}

NodeStore::WriteResult NodeStore::Remove(const NodePath& path, std::vector<std::string>& reports) {
    return Apply(path, nullptr, reports);
}

NodeStore::WriteResult NodeStore::Apply(const NodePath& path, const Json* value,
                                        std::vector<std::string>& reports) {
    std::vector<Change> changes(1);
    changes[0].path = path;
    if (value) changes[0].value = *value;
    return Apply(changes, reports).front();
}

std::vector<NodeStore::WriteResult> NodeStore::Apply(std::vector<Change>& changes,
                                                     std::vector<std::string>& reports) {
    std::vector<WriteResult> results(changes.size());
    std::vector<std::string> pending;  // reported only once the transaction has landed
    std::size_t refused = 0;
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (changes[i].error) {
            results[i].error = changes[i].error;
            ++refused;
        }
    // Without this, a list of refusals or an empty list would open a transaction for nothing.
    if (refused == changes.size()) return results;
    try {
        _rows.Begin(true);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (changes[i].error) continue;
            const Change& c = changes[i];
            // Each change works on the rows the ones before it left: setting a to {"x":1} and then
            // a/y to 2 splits the new row a, leaving a/x and a/y.
            ApplyRows(c.path, c.value ? &*c.value : nullptr, results[i].changed, pending);
        }
        _rows.Commit();
    } catch (const std::exception& e) {
        _rows.Rollback();
        // Rolled back whole: what the rows held before is what they hold now, so no path this
        // transaction put may be vouched for any more.
        _trusted.clear();
        // One failure fails every change that took part, even those whose row work had finished;
        // refused ones keep their own error.
        for (std::size_t i = 0; i < changes.size(); ++i) {
            if (changes[i].error) continue;
            results[i].changed = false;
            results[i].error =
                CloudError{CloudErrorCode::StorageFailed, changes[i].path.ToString(), e.what()};
        }
        return results;
    }
    for (auto& line : pending) reports.push_back(std::move(line));
    return results;
}

// The path is listed only after the row store took the row, so a Put that throws does not make it
// trusted.
void NodeStore::Put(const std::string& rowPath, const std::string& json) {
    _rows.Put(rowPath, json);
    _trusted.insert(rowPath);
}

// The order matters: rows above are split first so that the new row will not lie below one,
// unreadable rows are copied aside before the erase, and the new row comes last because the erase
// would remove it.
void NodeStore::ApplyRows(const NodePath& path, const Json* value, bool& changed,
                          std::vector<std::string>& pending) {
    const std::string& base = path.ToString();
    SplitRowsAbove(path, value == nullptr, changed, pending);

    std::vector<Damaged> damaged;
    bool subtreeHasRows = false;
    if (value && Trusted(base)) {
        // Its own row is replaced without reading it back: the write changes the node anyway.
        _rows.Erase(base);
    } else if (auto row = _rows.Get(base)) {
        // A delete reports a change only if a row was found here, below, or by the split above.
        subtreeHasRows = true;
        if (!Trusted(base))
            if (std::string problem = NodeJson::Problem(*row); !problem.empty())
                SetAside(base, *row, problem, pending);
    }
    _rows.ForEachBelow(base, [&](const std::string& rowPath, std::string_view json) {
        subtreeHasRows = true;
        if (Trusted(rowPath)) return;
        if (std::string problem = RowProblem(base, rowPath, json); !problem.empty())
            damaged.push_back({rowPath, problem});
    });
    // Set aside after the walk: the row store is not changed while it is being read.
    for (const Damaged& bad : damaged) {
        if (auto row = _rows.Get(bad.path)) SetAside(bad.path, *row, bad.problem, pending);
    }
    if (subtreeHasRows) {
        _rows.Erase(base);
        _rows.EraseBelow(base);
        changed = true;
    }
    if (value) {
        Put(base, value->dump());
        changed = true;
    }
}

// With Users/7 holding {"Gold":5,"Heroes":{"A":1,"B":2}}, a write at Users/7/Heroes/A erases that
// row and puts Users/7/Gold = 5 and Users/7/Heroes/B = 2. The old value of A is not put back;
// ApplyRows writes the new one.
void NodeStore::SplitRowsAbove(const NodePath& path, bool forDelete, bool& changed,
                               std::vector<std::string>& pending) {
    const std::vector<std::string_view> names = path.Names();
    for (std::size_t count = 0; count < names.size(); ++count) {
        const std::string rowPath = JoinNames(names, count);
        auto row = _rows.Get(rowPath);
        if (!row) continue;
        NodeJson::Parsed parsed = NodeJson::Parse(*row);
        if (!parsed.value) {
            // The old value above cannot be split; it is kept aside whole instead.
            SetAside(rowPath, *row, parsed.problem, pending);
            _rows.Erase(rowPath);
            changed = true;
            continue;
        }
        if (forDelete) {
            const Json* node = &*parsed.value;
            for (std::size_t i = count; i < names.size() && node; ++i)
                node = NodeJson::Member(*node, names[i]);
            if (!node || node->is_null()) continue;  // nothing of path lives in this row
        }
        // The row goes before its members are put, so none of them lies below it; level points
        // into parsed, not into the store.
        _rows.Erase(rowPath);
        changed = true;
        std::string levelPath = rowPath;
        const Json* level = &*parsed.value;
        // At the top of each pass levelPath is the address of level, and names[i] is the one
        // member not put back, as it leads to path.
        for (std::size_t i = count; i < names.size(); ++i) {
            if (level->is_object()) {
                for (const auto& [name, member] : level->items())
                    if (name != names[i] && !member.is_null())
                        Put(Below(levelPath, name), member.dump());
            } else if (level->is_array()) {
                // For ["x","y","z"] at L and a path L/1, this puts L/0 and L/2, so a delete of L/1
                // leaves {"0":"x","2":"z"}.
                for (std::size_t k = 0; k < level->size(); ++k) {
                    const std::string name = std::to_string(k);
                    if (name != names[i] && !(*level)[k].is_null())
                        Put(Below(levelPath, name), (*level)[k].dump());
                }
            } else {
                break;  // a plain value on the way is replaced by the objects leading to path
            }
            level = NodeJson::Member(*level, names[i]);
            if (!level) break;
            levelPath = Below(levelPath, names[i]);
        }
    }
}

// This only copies: the caller must erase the row itself. The line waits in pending, so a rollback
// drops the report as well.
void NodeStore::SetAside(const std::string& rowPath, std::string_view json,
                         const std::string& problem, std::vector<std::string>& pending) {
    _rows.PutAside(rowPath, json, problem);
    pending.push_back("cloud database: node \"" + Printable(rowPath) + "\" held unreadable JSON (" +
                      problem + "); kept it aside in " + _rows.AsideLocation() +
                      " before replacing it");
}

}  // namespace sg::platform
