// The three-way record merge.
#include "platform/cloud/couch/CouchMerge.h"

#include <algorithm>

namespace sg::platform {

namespace {

using Json = NodeJson::Json;

// Works out one JSON value from three versions of it, with a null pointer and a JSON null both
// counting as "no value". MergeRecord makes a Merger for a single call, and Merge compares the
// versions to see which side changed. Where both did, it hands containers to Objects and Arrays,
// which call Merge again for members and elements, and number pairs to Numbers. A nullopt result
// travels up, and the container that receives it leaves that entry out.
bool Same(const Json* a, const Json* b) {
    if (!a || a->is_null()) return !b || b->is_null();
    if (!b || b->is_null()) return false;
    return *a == *b;
}

// Returns a pointer into the object, not a copy. A null or non-object parent gives null, so
// callers can pass a missing base straight through.
const Json* MemberOf(const Json* object, const std::string& name) {
    if (!object || !object->is_object()) return nullptr;
    auto it = object->find(name);
    return it == object->end() ? nullptr : &*it;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

class Merger {
public:
    explicit Merger(const MergeRules& rules) : _rules(rules) {}

    // The order of the tests matters: the lines after the first two rely on both sides having
    // changed, and differently. The name serves only the falseWins lookup; the record itself and
    // list elements come with an empty one.
    std::optional<Json> Merge(const Json* s, const Json* b, const Json* l,
                              const std::string& name) const {
        // Base 5, local 5, server 8 gives 8. A server-side delete passes through here too when
        // local is unchanged.
        if (Same(l, b) || Same(s, l)) return Value(s);
        if (Same(s, b)) return Value(l);
        if (!l || l->is_null()) return std::nullopt;  // deleted here: meant
        if (!s || s->is_null()) return *l;            // deleted there, changed here
        if (s->is_object() && l->is_object()) return Objects(*s, b, *l);
        if (s->is_array() && l->is_array()) return Arrays(*s, b, *l);
        // A base of another kind, such as a text, gives no difference to add, so that case falls
        // through to the local value.
        if (s->is_number() && l->is_number() && (!b || b->is_null() || b->is_number()))
            return Numbers(*s, b, *l);
        // With a boolean base, two sides that both differ from it would be equal and already
        // settled above. So the base is no boolean here, the two flags are opposite, and the rule
        // alone decides.
        if (s->is_boolean() && l->is_boolean())
            return Contains(_rules.falseWins, name) ? (s->get<bool>() && l->get<bool>())
                                                    : (s->get<bool>() || l->get<bool>());
        return *l;
    }

private:
    static std::optional<Json> Value(const Json* v) {
        if (!v || v->is_null()) return std::nullopt;
        return *v;
    }

    static Json Numbers(const Json& s, const Json* b, const Json& l) {
        const bool integral = s.is_number_integer() && l.is_number_integer() &&
                              (!b || b->is_null() || b->is_number_integer());
        // A single fractional value among the three moves the whole sum to double; otherwise the
        // result stays an integer.
        if (integral) {
            const long long base = b && b->is_number() ? b->get<long long>() : 0;
            // Base 100, server 70, local 80 gives 70 + (80 - 100) = 50: both spendings count.
            long long sum = s.get<long long>() + (l.get<long long>() - base);
            // Base 100, server 30, local 20 gives -50, which becomes 0. If a side was already
            // negative, the negative sum stands.
            if (sum < 0 && s.get<long long>() >= 0 && l.get<long long>() >= 0 && base >= 0) sum = 0;
            return sum;
        }
        const double base = b && b->is_number() ? b->get<double>() : 0.0;
        double sum = s.get<double>() + (l.get<double>() - base);
        if (sum < 0 && s.get<double>() >= 0 && l.get<double>() >= 0 && base >= 0) sum = 0;
        return sum;
    }

    Json Objects(const Json& s, const Json* b, const Json& l) const {
        // A base of another kind counts as missing, so members found on just one side are kept as
        // additions.
        const Json* base = b && b->is_object() ? b : nullptr;
        Json out = Json::object();
        std::vector<std::string> handled;
        for (const auto& [first, second] : _rules.progress) {
            const Json* sa = MemberOf(&s, first);
            const Json* sb = MemberOf(&s, second);
            const Json* la = MemberOf(&l, first);
            const Json* lb = MemberOf(&l, second);
            // Unless all four values are numbers, the pair is not marked as handled and its
            // members go through the ordinary merge below.
            if (!sa || !sb || !la || !lb || !sa->is_number() || !sb->is_number() ||
                !la->is_number() || !lb->is_number())
                continue;
            const bool sChanged =
                !Same(sa, MemberOf(base, first)) || !Same(sb, MemberOf(base, second));
            const bool lChanged =
                !Same(la, MemberOf(base, first)) || !Same(lb, MemberOf(base, second));
            bool takeLocal = lChanged;
            if (sChanged && lChanged) {
                // Pairs compare by first value, then second: server (3, 900) against local (4, 20)
                // takes (4, 20) whole. A tie goes to local.
                const auto sKey = std::make_pair(sa->get<double>(), sb->get<double>());
                const auto lKey = std::make_pair(la->get<double>(), lb->get<double>());
                takeLocal = lKey >= sKey;
            }
            const Json& from = takeLocal ? l : s;
            handled.push_back(first);
            handled.push_back(second);
            out[first] = from[first];
            out[second] = from[second];
        }
        // Names come from several objects, so handled makes sure each is merged once and a
        // progress pair is not merged again member by member.
        auto mergeMember = [&](const std::string& name) {
            if (Contains(handled, name)) return;
            handled.push_back(name);
            auto merged = Merge(MemberOf(&s, name), MemberOf(base, name), MemberOf(&l, name), name);
            if (merged) out[name] = std::move(*merged);
        };
        // This device's member order first: the record's own field order is kept.
        Json ordered = Json::object();
        for (const auto& [name, value] : l.items()) mergeMember(name);
        for (const auto& [name, value] : s.items()) mergeMember(name);
        if (base)
            for (const auto& [name, value] : base->items()) mergeMember(name);
        for (const auto& [name, value] : l.items())
            if (out.contains(name)) ordered[name] = std::move(out[name]);
        // Moving a value out above leaves its name in out, so the contains test is what stops an
        // emptied entry from overwriting the good one.
        for (auto& [name, value] : out.items())
            if (!ordered.contains(name)) ordered[name] = std::move(value);
        return ordered;
    }

    // The key member shared by every element of the lists, or empty when they are not keyed.
    std::string KeyOf(const Json& s, const Json* b, const Json& l) const {
        // The first key that fits every element of all present lists wins, so the order of
        // keyMembers is a preference. One element without it rules that key out.
        for (const std::string& key : _rules.keyMembers) {
            bool all = true;
            for (const Json* list : {&s, b, &l}) {
                if (!list || !list->is_array()) continue;
                for (const Json& element : *list)
                    if (!element.is_object() || !MemberOf(&element, key) ||
                        !(MemberOf(&element, key)->is_string() ||
                          MemberOf(&element, key)->is_number_integer()))
                        all = false;
            }
            if (all) return key;
        }
        return {};
    }

    Json Arrays(const Json& s, const Json* b, const Json& l) const {
        const Json* base = b && b->is_array() ? b : nullptr;
        Json out = Json::array();
        const std::string key = KeyOf(s, base, l);
        if (key.empty()) {
            // Base [1,2], server [1,3], local [5,2] gives [5,3]. A position merged to "no value"
            // is skipped, so later entries move up.
            std::size_t size = std::max(s.size(), l.size());
            for (std::size_t i = 0; i < size; ++i) {
                const Json* si = i < s.size() ? &s[i] : nullptr;
                const Json* bi = base && i < base->size() ? &(*base)[i] : nullptr;
                const Json* li = i < l.size() ? &l[i] : nullptr;
                if (auto merged = Merge(si, bi, li, {})) out.push_back(std::move(*merged));
            }
            return out;
        }
        auto find = [&](const Json* list, const Json& id) -> const Json* {
            if (!list) return nullptr;
            // Indexing by key relies on KeyOf having found that member in every element of all the
            // lists.
            for (const Json& element : *list)
                if (element[key] == id) return &element;
            return nullptr;
        };
        std::vector<Json> seen;
        auto mergeElement = [&](const Json& id) {
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) return;
            seen.push_back(id);
            // An element removed here stays removed even if the server changed it; one removed on
            // the server goes only if it is unchanged here.
            if (auto merged = Merge(find(&s, id), find(base, id), find(&l, id), {}))
                out.push_back(std::move(*merged));
        };
        for (const Json& element : l) mergeElement(element[key]);
        for (const Json& element : s) mergeElement(element[key]);
        if (base)
            for (const Json& element : *base) mergeElement(element[key]);
        return out;
    }

    // Held by reference, so the rules must outlive the Merger.
    const MergeRules& _rules;
};

}  // namespace

std::optional<NodeJson::Json> MergeRecord(const NodeJson::Json* server, const NodeJson::Json* base,
                                          const NodeJson::Json* local, const MergeRules& rules) {
    return Merger(rules).Merge(server, base, local, {});
}

}  // namespace sg::platform
