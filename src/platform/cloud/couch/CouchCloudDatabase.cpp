// The CouchDB backend: local store, journal and the network thread that syncs them.
#include "platform/cloud/couch/CouchCloudDatabase.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/cloud/NodeJson.h"
#include "platform/cloud/couch/CouchHttp.h"

namespace sg::platform {

namespace {

using Json = nlohmann::ordered_json;  // member order of records is kept
using NodeValue = NodeJson::Json;

constexpr long REQUEST_TIMEOUT_MS = 15000;
constexpr int LONG_POLL_MS = 25000;
constexpr std::size_t ROUND_ENTRIES = 500;
constexpr int RESOLVE_TRIES = 20;
constexpr std::chrono::milliseconds MISSING_RETRY{250};

std::optional<NodeValue> ParseValue(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    NodeJson::Parsed parsed = NodeJson::Parse(*text);
    if (!parsed.value || parsed.value->is_null()) return std::nullopt;
    return std::move(*parsed.value);
}

std::optional<std::string> Dump(const std::optional<NodeValue>& value) {
    if (!value) return std::nullopt;
    return value->dump();
}

// The same value, whatever the text: a server may write 50.0 as 50 or reorder nothing else.
bool SameValue(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (a == b) return true;
    const auto left = ParseValue(a);
    const auto right = ParseValue(b);
    if (!left || !right) return !left && !right;
    return *left == *right;
}

// What the server gets: the merge, in this device's own text when it is this device's value.
std::optional<std::string> Target(const std::optional<NodeValue>& merged,
                                  const std::optional<std::string>& local) {
    std::optional<std::string> text = Dump(merged);
    return SameValue(text, local) ? local : text;
}

// A server's words in a report: short, printable, one line.
std::string Clean(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 160)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? ' ' : c;
    }
    return out;
}

std::string Reason(const std::string& body) {
    const Json json = Json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("reason") && json["reason"].is_string())
        return Clean(json["reason"].get<std::string>());
    if (json.is_object() && json.contains("error") && json["error"].is_string())
        return Clean(json["error"].get<std::string>());
    return {};
}

// The last journal entry of this device that a document holds ("applied"), or 0.
std::int64_t AppliedBy(const Json& applied, const std::string& device) {
    if (!applied.is_object() || !applied.contains(device)) return 0;
    const Json& seq = applied[device];
    return seq.is_number_integer() ? seq.get<std::int64_t>() : 0;
}

std::string SeqText(const Json& seq) {
    if (seq.is_string()) return seq.get<std::string>();
    if (seq.is_number()) return seq.dump();
    return {};
}

}  // namespace

// Holds the first operations back until the server's documents are in, or time is up.
struct CouchCloudDatabase::StartGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    bool taken = false;  // the barrier has gone: later documents arrive as ordinary work
    std::optional<std::map<std::string, KnownDoc>> docs;
    std::string since;
};

// One document of a round of sends: the chained journal entries and what to write.
struct CouchCloudDatabase::RoundDoc {
    std::string doc;
    std::optional<std::string> base;
    std::optional<std::string> value;
    std::vector<JournalEntry> sent;
    std::optional<std::string> target;  // what the server gets: the merge
    bool done = false;
};

CouchCloudDatabase::CouchCloudDatabase(Settings settings, const StorageErrorSink& onError)
    : CouchCloudDatabase(std::move(settings), onError,
                         CouchLocalStore::Open(settings.dataDirectory, onError)) {}

CouchCloudDatabase::CouchCloudDatabase(Settings&& settings, StorageErrorSink onError,
                                       std::unique_ptr<CouchLocalStore> store)
    : NodeDatabase(std::unique_ptr<IRowStore>(store.release()), Threading::Worker, onError),
      _settings(std::move(settings)),
      _onError(std::move(onError)),
      _local(static_cast<CouchLocalStore*>(&Rows())),
      _gate(std::make_shared<StartGate>()) {
    _http = std::make_unique<CouchHttp>(_settings.serverUrl);
    if (auto loaded = CouchAccount::Load(AccountFile(), &_accountProblem))
        _account = *loaded;
    else if (_accountProblem.empty())
        _account = CouchAccount::Make();
    // Nothing has been queued yet, so the worker is not using the store.
    _known = _local->TakeStartKnown();
    _since = _local->StartSince();
    _device = _local->DeviceId();
    for (JournalEntry& entry : _local->TakeStartJournal()) _outbox.push_back(std::move(entry));
    _local->OnJournaled([this](std::vector<JournalEntry> entries) {
        {
            std::lock_guard lock(_mutex);
            for (JournalEntry& entry : entries) _outbox.push_back(std::move(entry));
        }
        _interrupt = true;
        _changed.notify_all();
        _http->Wakeup();
    });
    SubmitWork(
        [this, gate = _gate, deadline = std::chrono::steady_clock::now() + _settings.startWait](
            NodeStore& nodes, IRowStore&) {
            std::unique_lock lock(gate->mutex);
            gate->opened.wait_until(lock, deadline, [&] { return gate->open; });
            gate->taken = true;
            if (!gate->docs) return std::vector<NodePath>{};
            auto docs = std::move(*gate->docs);
            gate->docs.reset();
            const std::string since = gate->since;
            lock.unlock();
            return ApplyRemote(nodes, docs, since);
        });
    _network = std::thread([this] { Run(); });
}

CouchCloudDatabase::~CouchCloudDatabase() {
    // Quitting while the server answers sends what is left first, for a moment; the rest waits
    // in the journal for the next launch.
    Flush();
    {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, _settings.shutdownGrace, [&] {
            return _outbox.empty() || _refused.load() || (_tried.load() && !_answered.load());
        });
    }
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _interrupt = true;
    _changed.notify_all();
    _http->Wakeup();
    OpenGate();
    if (_network.joinable()) _network.join();
    // Work already queued may still journal; after this nothing refers to this object.
    Flush();
    _local->OnJournaled({});
}

CloudTask<DataSnapshot> CouchCloudDatabase::GetValueAsync(const NodePath& path) {
    CloudTask<DataSnapshot> task = NodeDatabase::GetValueAsync(path);
    task.ContinueWith([this](const CloudTask<DataSnapshot>& done) {
        if (!done.IsFaulted()) _readsThisPump.push_back(done.Result());
    });
    return task;
}

void CouchCloudDatabase::Pump() {
    NodeDatabase::Pump();
    if (_readsThisPump.empty()) return;
    // A game reads to rebuild its copy from what it read: its next writes are changes of that.
    std::vector<DataSnapshot> seen = std::move(_readsThisPump);
    _readsThisPump.clear();
    SubmitWork([local = _local, seen = std::move(seen)](NodeStore&, IRowStore&) {
        local->SetGameBases(seen);
        return std::vector<NodePath>{};
    });
}

std::size_t CouchCloudDatabase::UnsentChanges() const {
    std::lock_guard lock(_mutex);
    return _outbox.size();
}

bool CouchCloudDatabase::WaitUntilSynced(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(_mutex);
    if (!_changed.wait_until(lock, deadline, [&] { return _outbox.empty() || _stopping; }))
        return false;
    // A read of the feed that starts after this moment sees everything on the server now.
    const std::uint64_t request = ++_syncRequested;
    _interrupt = true;
    _http->Wakeup();
    const bool pulled = _changed.wait_until(
        lock, deadline, [&] { return (_syncServed >= request && _outbox.empty()) || _stopping; });
    lock.unlock();
    Flush();
    return pulled && !_stopping;
}

bool CouchCloudDatabase::SaveAccount(std::string* problem) {
    std::lock_guard lock(_mutex);
    return _account.Save(AccountFile(), problem);
}

std::string CouchCloudDatabase::AccountPlayer() const {
    std::lock_guard lock(_mutex);
    return _account.player;
}

void CouchCloudDatabase::KeepAccountPlayer(const std::string& player) {
    std::string problem;
    {
        std::lock_guard lock(_mutex);
        if (!_accountProblem.empty() || player.empty() || _account.player == player) return;
        _account.player = player;
        if (_account.Save(AccountFile(), &problem)) return;
    }
    Report("cloud account file " + AccountFile().string() + " cannot be written (" + problem + ")");
}

std::string CouchCloudDatabase::DatabaseName() const {
    std::lock_guard lock(_mutex);
    return _account.DatabaseName();
}

std::filesystem::path CouchCloudDatabase::AccountFile() const {
    return _settings.dataDirectory / CouchAccount::FILE_NAME;
}

void CouchCloudDatabase::Report(const std::string& line) {
    // Reports reach the game like every other outcome: on the main thread, in Pump.
    DeliverToMain([sink = _onError, line] { ReportStorageError(sink, line); });
}

void CouchCloudDatabase::OpenGate() {
    {
        std::lock_guard lock(_gate->mutex);
        _gate->open = true;
    }
    _gate->opened.notify_all();
}

bool CouchCloudDatabase::Wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, delay, [&] { return _stopping; });
    return !_stopping;
}

void CouchCloudDatabase::Run() {
    bool signedIn = false;
    bool pulledOnce = false;
    while (true) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
        }
        Step step = Step::Ok;
        if (!signedIn) {
            step = SignIn();
            signedIn = step == Step::Ok;
        }
        // The first read of the feed comes before anything is sent: documents this device has
        // changes for only update what the server is known to hold, and the merge does the rest.
        if (step == Step::Ok && !pulledOnce) {
            step = Pull(false);
            pulledOnce = step == Step::Ok;
        }
        if (step == Step::Ok) step = Push();
        if (step == Step::Ok) {
            bool longPoll;
            std::uint64_t serving;
            {
                std::lock_guard lock(_mutex);
                serving = _syncRequested;
                longPoll = _outbox.empty() && _syncServed >= serving;
            }
            step = Pull(longPoll);
            if (step == Step::Ok && !longPoll) {
                {
                    std::lock_guard lock(_mutex);
                    _syncServed = std::max(_syncServed, serving);
                }
                _changed.notify_all();
            }
        }
        _online = step == Step::Ok;
        _answered = step != Step::Offline;
        _tried = true;
        _changed.notify_all();
        if (step == Step::Ok) continue;
        OpenGate();
        if (step == Step::Refused) {
            _refused = true;
            return;  // the local store carries on; the journal waits for a later session
        }
        // A database the server is still making is asked for again soon.
        if (step == Step::Missing) signedIn = false;
        if (!Wait(step == Step::Missing ? std::min(_settings.retryDelay, MISSING_RETRY)
                                        : _settings.retryDelay))
            return;
    }
}

CouchCloudDatabase::Step CouchCloudDatabase::Problem(long status, const std::string& body,
                                                     const std::string& what) {
    const std::string where = "cloud server " + _settings.serverUrl;
    const std::string reason = Reason(body);
    const std::string http =
        "HTTP " + std::to_string(status) + (reason.empty() ? "" : ": " + reason);
    if (status == 401 || status == 403) {
        Report(where + " refused the player account in " + AccountFile().string() + " (" + http +
               ") " + what + "; playing on with the local save");
        return Step::Refused;
    }
    if (status == 404) {
        static_cast<void>(what);
        return Step::Missing;
    }
    return Step::Offline;  // 5xx and the like: the server is not itself, try again later
}

CouchCloudDatabase::Step CouchCloudDatabase::SignIn() {
    const auto file = AccountFile();
    const std::string where = "cloud server " + _settings.serverUrl;
    if (!_accountProblem.empty()) {
        Report("cloud account file " + file.string() + " cannot be read (" + _accountProblem +
               "); playing on with the local save");
        return Step::Refused;
    }
    if (!_account.signedUp) {
        // The account is kept before the server hears of it, so a crash in between never
        // leaves a user on the server whose password nobody has.
        std::string problem;
        if (!SaveAccount(&problem)) {
            Report("cloud account file " + file.string() + " cannot be written (" + problem +
                   "); playing on with the local save");
            return Step::Refused;
        }
        _http->SetCredentials(std::nullopt);
        const std::string body = Json{
            {"name", _account.user},
            {"password", _account.password},
            {"roles", Json::array()},
            {"type", "user"}}.dump();
        auto response = _http->Request(
            "PUT", "/_users/" + CouchHttp::Escape("org.couchdb.user:" + _account.user), &body,
            REQUEST_TIMEOUT_MS);
        if (!response.Answered()) return Step::Offline;
        if (response.status == 409) {
            // Taken: by this device's own earlier attempt whose answer was lost, or by chance.
            _http->SetCredentials(CouchHttp::Credentials{_account.user, _account.password});
            auto session = _http->Request("GET", "/_session", nullptr, REQUEST_TIMEOUT_MS);
            if (!session.Answered()) return Step::Offline;
            const Json ctx = Json::parse(session.body, nullptr, false);
            const bool mine = session.status == 200 && ctx.is_object() && ctx.contains("userCtx") &&
                              ctx["userCtx"].is_object() &&
                              ctx["userCtx"].value("name", Json()) == Json(_account.user);
            if (!mine) {
                std::lock_guard lock(_mutex);
                CouchAccount fresh = CouchAccount::Make();
                fresh.player = _account.player;
                _account = fresh;
                return Step::Offline;  // a new name on the next attempt
            }
        } else if (response.status != 201 && response.status != 202) {
            if (response.status >= 500) return Step::Offline;
            const std::string reason = Reason(response.body);
            Report(where + " refused to sign up a new player (HTTP " +
                   std::to_string(response.status) + (reason.empty() ? "" : ": " + reason) +
                   "); playing on with the local save");
            return Step::Refused;
        }
        {
            std::lock_guard lock(_mutex);
            _account.signedUp = true;
        }
        if (!SaveAccount(&problem)) {
            Report("cloud account file " + file.string() + " cannot be written (" + problem +
                   "); playing on with the local save");
            return Step::Refused;
        }
    }
    _http->SetCredentials(CouchHttp::Credentials{_account.user, _account.password});
    const std::string database = _account.DatabaseName();
    auto response = _http->Request("GET", "/" + database, nullptr, REQUEST_TIMEOUT_MS);
    if (!response.Answered()) return Step::Offline;
    if (response.status == 200) {
        _missingSince.reset();
        _missingReported = false;
        return Step::Ok;
    }
    if (response.status == 404) {
        // Right after a sign-up the server may still be making the database.
        const auto now = std::chrono::steady_clock::now();
        if (!_missingSince) _missingSince = now;
        if (!_missingReported && now - *_missingSince >= _settings.missingGrace) {
            _missingReported = true;
            Report(where + " has no database " + database + " for the player account in " +
                   file.string() + " (HTTP 404); the server must make one per player " +
                   "(couch_peruser); saving locally until it exists");
        }
        return Step::Missing;
    }
    return Problem(response.status, response.body, "for database " + database);
}

CouchCloudDatabase::Step CouchCloudDatabase::Push() {
    const std::string database = "/" + _account.DatabaseName();
    while (true) {
        std::vector<JournalEntry> entries;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return Step::Offline;
            for (std::size_t i = 0; i < _outbox.size() && i < ROUND_ENTRIES; ++i)
                entries.push_back(_outbox[i]);
        }
        if (entries.empty()) return Step::Ok;

        // Consecutive changes of one document that build on each other go as one.
        std::vector<RoundDoc> docs;
        std::map<std::string, std::size_t> index;
        std::size_t used = 0;
        for (JournalEntry& entry : entries) {
            auto it = index.find(entry.doc);
            if (it != index.end()) {
                RoundDoc& d = docs[it->second];
                const bool chains = entry.base == d.value && (d.value || !entry.value);
                if (!chains) break;
                d.value = entry.value;
                d.sent.push_back(std::move(entry));
            } else {
                index[entry.doc] = docs.size();
                RoundDoc d{entry.doc, entry.base, entry.value, {}, std::nullopt, false};
                d.sent.push_back(std::move(entry));
                docs.push_back(std::move(d));
            }
            ++used;
        }

        Json bulk = {{"docs", Json::array()}};
        std::vector<RoundDoc*> inRequest;
        for (RoundDoc& d : docs) {
            const KnownDoc* known = _known.count(d.doc) ? &_known[d.doc] : nullptr;
            const auto server = ParseValue(known ? known->value : std::nullopt);
            // Changes whose answer was lost (the game or the server died) may be on the server
            // already: those are acknowledged, never added again.
            if (known &&
                !SkipApplied(d, AppliedBy(Json::parse(known->applied, nullptr, false), _device))) {
                d.target = SameValue(known->value, d.value) ? d.value : known->value;
                d.done = true;
                continue;
            }
            const auto base = ParseValue(d.base);
            const auto local = ParseValue(d.value);
            d.target = Target(MergeRecord(server ? &*server : nullptr, base ? &*base : nullptr,
                                          local ? &*local : nullptr, _settings.merge),
                              d.value);
            if (!d.target && (!known || !known->value)) {
                d.done = true;  // deleted here, and the server has nothing to delete
                continue;
            }
            Json doc = {{"_id", "/" + d.doc}};
            if (known && !known->rev.empty()) doc["_rev"] = known->rev;
            if (d.target)
                doc["value"] = Json::parse(*d.target);
            else
                doc["_deleted"] = true;
            Json applied = Json::parse(known ? known->applied : "{}", nullptr, false);
            if (!applied.is_object()) applied = Json::object();
            applied[_device] = d.sent.back().seq;
            doc["applied"] = applied;
            bulk["docs"].push_back(std::move(doc));
            inRequest.push_back(&d);
        }
        if (!inRequest.empty()) {
            const std::string body = bulk.dump();
            auto response =
                _http->Request("POST", database + "/_bulk_docs", &body, REQUEST_TIMEOUT_MS);
            if (!response.Answered()) return Step::Offline;
            if (response.status != 201 && response.status != 200)
                return Problem(response.status, response.body, "for its database");
            const Json results = Json::parse(response.body, nullptr, false);
            for (std::size_t i = 0; i < inRequest.size(); ++i) {
                RoundDoc& d = *inRequest[i];
                const Json result =
                    results.is_array() && i < results.size() ? results[i] : Json::object();
                if (result.contains("rev") && !result.contains("error")) {
                    Json applied = Json::parse(bulk["docs"][i]["applied"].dump());
                    _known[d.doc] =
                        KnownDoc{result["rev"].get<std::string>(), d.target, applied.dump()};
                    d.done = true;
                    continue;
                }
                const std::string error = result.value("error", std::string("unknown"));
                if (error != "conflict" && error != "unknown") {
                    // The server will never take it (a validation rule); it stays local only.
                    Report("cloud server " + _settings.serverUrl + " refused the record " + d.doc +
                           " (" + Clean(error) + ": " +
                           Clean(result.value("reason", std::string())) + "); it is kept locally");
                    d.done = true;
                    continue;
                }
                if (Step step = Resolve(d); step != Step::Ok) return step;
            }
        }

        // The journal entries go, and where the merge differs from what this device wrote, the
        // local row takes the merge unless the game has written that record again meanwhile.
        SubmitWork([this, docs = std::move(docs)](NodeStore&, IRowStore&) {
            std::vector<JournalEntry> sent;
            std::map<std::string, KnownDoc> known;
            std::map<std::string, std::optional<std::string>> rows;
            std::vector<NodePath> changed;
            for (const RoundDoc& d : docs) {
                for (const JournalEntry& entry : d.sent) sent.push_back(entry);
                auto it = _known.find(d.doc);
                if (it != _known.end()) known[d.doc] = it->second;
                if (!SameValue(d.target, d.value) &&
                    _local->Pending(d.doc) == static_cast<int>(d.sent.size())) {
                    rows[d.doc] = d.target;
                    if (auto path = NodePath::Parse(d.doc)) changed.push_back(*path);
                }
            }
            try {
                _local->Acknowledge(sent, known, rows);
            } catch (const std::exception& e) {
                Report(std::string("cloud journal: sent changes cannot be marked (") + e.what() +
                       "); they are sent again next time and counted once");
                return std::vector<NodePath>{};
            }
            return changed;
        });
        {
            std::lock_guard lock(_mutex);
            for (std::size_t i = 0; i < used && !_outbox.empty(); ++i) _outbox.pop_front();
        }
        _changed.notify_all();
    }
}

bool CouchCloudDatabase::SkipApplied(RoundDoc& d, std::int64_t applied) {
    std::size_t first = 0;
    while (first < d.sent.size() && d.sent[first].seq <= applied) ++first;
    if (first == d.sent.size()) return false;
    d.base = d.sent[first].base;
    return true;
}

CouchCloudDatabase::Step CouchCloudDatabase::Resolve(RoundDoc& d) {
    const std::string url = "/" + _account.DatabaseName() + "/" + CouchHttp::Escape("/" + d.doc);
    const auto local = ParseValue(d.value);
    for (int attempt = 0; attempt < RESOLVE_TRIES; ++attempt) {
        auto current = _http->Request("GET", url, nullptr, REQUEST_TIMEOUT_MS);
        if (!current.Answered()) return Step::Offline;
        std::optional<NodeValue> server;
        std::string rev;
        Json applied = Json::object();
        if (current.status == 200) {
            const Json body = Json::parse(current.body, nullptr, false);
            if (!body.is_object()) return Step::Offline;
            rev = body.value("_rev", std::string());
            if (body.contains("applied") && body["applied"].is_object()) applied = body["applied"];
            if (body.contains("value")) server = ParseValue(body["value"].dump());
            // Already there: the answer to an earlier send of these changes was lost.
            if (!SkipApplied(d, AppliedBy(applied, _device))) {
                d.target = Target(server, d.value);
                _known[d.doc] = KnownDoc{rev, d.target, applied.dump()};
                return Step::Ok;
            }
        } else if (current.status != 404) {
            return Problem(current.status, current.body, "for its database");
        }
        const auto base = ParseValue(d.base);
        d.target = Target(MergeRecord(server ? &*server : nullptr, base ? &*base : nullptr,
                                      local ? &*local : nullptr, _settings.merge),
                          d.value);
        if (!d.target && !server) {
            _known[d.doc] = KnownDoc{rev, std::nullopt, applied.dump()};
            return Step::Ok;
        }
        applied[_device] = d.sent.back().seq;
        Json doc = {{"applied", applied}};
        if (!rev.empty()) doc["_rev"] = rev;
        if (d.target)
            doc["value"] = Json::parse(*d.target);
        else
            doc["_deleted"] = true;
        const std::string body = doc.dump();
        auto written = _http->Request("PUT", url, &body, REQUEST_TIMEOUT_MS);
        if (!written.Answered()) return Step::Offline;
        if (written.status == 201 || written.status == 200 || written.status == 202) {
            const Json answer = Json::parse(written.body, nullptr, false);
            _known[d.doc] = KnownDoc{answer.is_object() ? answer.value("rev", rev) : rev, d.target,
                                     applied.dump()};
            return Step::Ok;
        }
        if (written.status != 409) return Problem(written.status, written.body, "for its database");
    }
    return Step::Offline;  // a very busy document: try again on the next round
}

CouchCloudDatabase::Step CouchCloudDatabase::Pull(bool longPoll) {
    std::string target = "/" + _account.DatabaseName() + "/_changes?include_docs=true&since=" +
                         CouchHttp::Escape(_since.empty() ? "0" : _since);
    if (longPoll) {
        target += "&feed=longpoll&timeout=" + std::to_string(LONG_POLL_MS);
        // Cleared before the look under the lock: a sync request or a write that comes after
        // the look sets the flag again and ends the wait, one that came before is seen here.
        _interrupt = false;
        std::lock_guard lock(_mutex);
        if (!_outbox.empty() || _stopping || _syncRequested > _syncServed) return Step::Ok;
    }
    auto response =
        _http->Request("GET", target, nullptr, longPoll ? LONG_POLL_MS + 10000 : REQUEST_TIMEOUT_MS,
                       longPoll ? &_interrupt : nullptr);
    if (response.aborted) return Step::Ok;
    if (!response.Answered()) return Step::Offline;
    if (response.status != 200) return Problem(response.status, response.body, "for its database");
    const Json feed = Json::parse(response.body, nullptr, false);
    if (!feed.is_object() || !feed.contains("results") || !feed["results"].is_array())
        return Step::Offline;

    std::map<std::string, KnownDoc> docs;
    for (const Json& change : feed["results"]) {
        if (!change.is_object() || !change.contains("id") || !change["id"].is_string()) continue;
        const std::string id = change["id"].get<std::string>();
        // Documents of other kinds (design documents) are not nodes; paths from the server are
        // checked like any other outside input.
        if (id.empty() || id[0] != '/' || !NodePath::Parse(id.substr(1))) continue;
        const std::string doc = id.substr(1);
        std::string rev;
        if (change.contains("changes") && change["changes"].is_array() &&
            !change["changes"].empty() && change["changes"][0].is_object())
            rev = change["changes"][0].value("rev", std::string());
        if (rev.empty()) continue;
        if (auto it = _known.find(doc); it != _known.end() && it->second.rev == rev) continue;
        KnownDoc known{rev, std::nullopt, "{}"};
        const Json body = change.value("doc", Json::object());
        if (body.is_object() && body.contains("applied") && body["applied"].is_object())
            known.applied = body["applied"].dump();
        if (!change.value("deleted", false)) {
            if (!body.is_object() || !body.contains("value")) continue;
            std::string text = body["value"].dump();
            if (!NodeJson::Problem(text).empty()) {
                Report("cloud server " + _settings.serverUrl + " sent the record " + doc +
                       " with JSON that cannot be stored; it is left out");
                continue;
            }
            known.value = std::move(text);
        }
        _known[doc] = known;
        docs[doc] = std::move(known);
    }
    if (feed.contains("last_seq")) _since = SeqText(feed["last_seq"]);

    bool handedToGate = false;
    {
        std::lock_guard lock(_gate->mutex);
        if (!_gate->taken) {
            _gate->docs = std::move(docs);
            _gate->since = _since;
            _gate->open = true;
            handedToGate = true;
        }
    }
    if (handedToGate) {
        _gate->opened.notify_all();
    } else if (!docs.empty() || !_since.empty()) {  // NOLINT(bugprone-use-after-move)
        // docs is moved above only when it went to the gate, and then this branch is not taken.
        SubmitWork([this, docs = std::move(docs), since = _since](NodeStore& nodes, IRowStore&) {
            return ApplyRemote(nodes, docs, since);
        });
    }
    return Step::Ok;
}

std::vector<NodePath> CouchCloudDatabase::ApplyRemote(NodeStore& nodes,
                                                      const std::map<std::string, KnownDoc>& docs,
                                                      const std::string& since) {
    std::vector<NodePath> changed;
    for (const auto& [doc, known] : docs) {
        // A record this device has unsent changes of keeps them; the send merges the two.
        if (_local->Pending(doc) > 0) continue;
        auto path = NodePath::Parse(doc);
        if (!path) continue;
        // This device's own change coming back (its answer was lost) changes nothing here.
        if (NodeStore::ReadResult current = nodes.Read(*path);
            !current.error &&
            SameValue(current.value ? std::optional(current.value->dump()) : std::nullopt,
                      known.value))
            continue;
        std::vector<std::string> reports;
        _local->SetJournaling(false);
        const NodeStore::WriteResult result =
            known.value ? nodes.Set(*path, *known.value, reports) : nodes.Remove(*path, reports);
        _local->SetJournaling(true);
        for (const std::string& line : reports) Report(line);
        if (result.error) Report("cloud server change of " + doc + ": " + result.error->Describe());
        if (result.changed) changed.push_back(*path);
    }
    try {
        _local->SaveKnown(docs, since);
    } catch (const std::exception& e) {
        Report(std::string("cloud journal: the server's revisions cannot be kept (") + e.what() +
               ")");
    }
    return changed;
}

}  // namespace sg::platform
