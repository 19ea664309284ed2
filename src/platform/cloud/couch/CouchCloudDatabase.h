// The cloud database on a CouchDB server: the node tree kept in the embedded SQLite store and
// mirrored, one document per record, into the player's own database on the server.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/cloud/NodeDatabase.h"
#include "platform/cloud/couch/CouchAccount.h"
#include "platform/cloud/couch/CouchLocalStore.h"
#include "platform/cloud/couch/CouchMerge.h"

namespace sg::platform {

class CouchHttp;

// Offline first. Every operation runs against the local store exactly as with the embedded
// backend (same rows, same tree rules, same order, outcomes only through Pump), so the game
// never waits for the network and plays on when the server is away. Each committed change of a
// row also lands in the journal (same transaction), and a network thread sends the journal to
// the server in order, merging where the server has moved on; the changes feed brings other
// devices' changes back into the local store, where value listeners see them.
//
// Documents: one per row of the store. The game writes each record whole at
// Users/<player id>/<record>, so each record is one document with the id "/" + its path
// ("/Users/4_123456/Heroes") and the body {"value": <the record>, "applied": {<device>: seq}}.
// A kill rewrites one small document and the records never contend with each other.
//
// Revisions: every document is written conditionally on the revision this device last saw. When
// the server answers 409 (another device wrote first), the server's value, the value this
// device's change started from and the change itself are merged by MergeRecord (see
// CouchMerge.h), and the merge is written on the server's revision, so neither device loses
// what it earned. "applied" records the last journal entry of each device a document holds, so
// a change whose answer was lost (server killed, connection cut) is never counted twice.
//
// The base of a change: the record as the game last wrote it, or as it last took it in. The game
// keeps records in memory and rebuilds them only when it reads (a load), from what it read.
// A value another device
// wrote reaches the local store and the listeners at once, yet the game's next write of that
// record still comes from its older copy: merging against what the game took in keeps the other
// device's gain and never counts it twice.
//
// Start: the first operations wait (at most startWait) until the server's latest documents are
// in the local store, so a second device starts from the player's progress, not from defaults.
// Without an answer they run on the local store at once.
//
// Account: the player's own user and database (see CouchAccount). At the first start with a
// server the game signs up through the server's _users database, as CouchDB lets anybody; the
// server makes the player's database with him as its only member (couch_peruser). No admin
// credential is ever in the game.
//
// Problems are reported as one line each: a refused account or a missing database once, then
// the game carries on with the local store; a server that does not answer is not reported (the
// connectivity screen covers that) and is tried again every few seconds.
class CouchCloudDatabase final : public NodeDatabase {
public:
    struct Settings {
        std::string serverUrl;  // as CouchHttp::CheckServerUrl accepts it
        std::filesystem::path dataDirectory;
        MergeRules merge;
        std::chrono::milliseconds startWait{4000};
        std::chrono::milliseconds retryDelay{2000};  // between attempts while the server is away
        // How long the player's database may be missing before it is reported: right after a
        // sign-up the server is still making it.
        std::chrono::milliseconds missingGrace{10000};
        // How long quitting waits for unsent changes while the server answers.
        std::chrono::milliseconds shutdownGrace{2000};
    };

    CouchCloudDatabase(Settings settings, const StorageErrorSink& onError);
    ~CouchCloudDatabase() override;

    [[nodiscard]] CloudTask<DataSnapshot> GetValueAsync(const NodePath& path) override;
    void Pump() override;

    // What the network thread knows, for tests, benchmarks and the connectivity check.
    [[nodiscard]] bool IsOnline() const { return _online.load(); }
    // False when the local store could not use its file and keeps everything in memory.
    [[nodiscard]] bool IsPersistent() const { return _local->IsPersistent(); }
    [[nodiscard]] std::size_t UnsentChanges() const;
    // Blocks until every change is on the server and the feed has been read after it, or until
    // the time is up; true when synced. For tests and benchmarks.
    bool WaitUntilSynced(std::chrono::milliseconds limit);
    [[nodiscard]] std::string DatabaseName() const;
    // The player id that goes with the account (see CouchAccount::player), and keeping the one
    // in use with it, so that a device given the account file plays as the same player.
    [[nodiscard]] std::string AccountPlayer() const;
    void KeepAccountPlayer(const std::string& player);
    [[nodiscard]] std::filesystem::path AccountFile() const;
    [[nodiscard]] const std::string& ServerUrl() const { return _settings.serverUrl; }

private:
    struct StartGate;
    struct RoundDoc;

    CouchCloudDatabase(Settings&& settings, StorageErrorSink onError,
                       std::unique_ptr<CouchLocalStore> store);

    void Run();
    bool Wait(std::chrono::milliseconds delay);  // false when stopping
    enum class Step { Ok, Offline, Refused, Missing };
    Step SignIn();
    Step Push();
    Step Pull(bool longPoll);
    Step Resolve(RoundDoc& doc);
    // Drops the leading changes the server holds already (its "applied" for this device);
    // false when none is left to send.
    static bool SkipApplied(RoundDoc& doc, std::int64_t applied);
    Step Problem(long status, const std::string& body, const std::string& what);
    std::vector<NodePath> ApplyRemote(NodeStore& nodes, const std::map<std::string, KnownDoc>& docs,
                                      const std::string& since);
    void OpenGate();
    bool SaveAccount(std::string* problem);
    void Report(const std::string& line);

    Settings _settings;
    StorageErrorSink _onError;
    CouchLocalStore* _local;  // owned by the base; used on the worker only
    std::shared_ptr<StartGate> _gate;

    // Main thread only: what the game has been given (see Pump).
    std::vector<DataSnapshot> _readsThisPump;

    // Network thread only.
    std::unique_ptr<CouchHttp> _http;
    CouchAccount _account;        // changed by the network thread and KeepAccountPlayer, locked
    std::string _accountProblem;  // the account file cannot be read: no syncing at all
    std::map<std::string, KnownDoc> _known;
    std::string _since;
    std::string _device;
    std::optional<std::chrono::steady_clock::time_point> _missingSince;
    bool _missingReported = false;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<JournalEntry> _outbox;  // journaled, not yet acknowledged by the server
    bool _stopping = false;
    std::uint64_t _syncRequested = 0;  // WaitUntilSynced calls so far
    std::uint64_t _syncServed = 0;     // the last of them a feed read has started after
    std::atomic<bool> _interrupt{false};
    std::atomic<bool> _online{false};
    std::atomic<bool> _refused{false};
    std::atomic<bool> _tried{false};     // the server has been tried at least once
    std::atomic<bool> _answered{false};  // and its last attempt got an answer

    std::thread _network;  // last
};

}  // namespace sg::platform
