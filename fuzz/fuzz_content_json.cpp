// Fuzz target: arbitrary bytes as a content file, read by the content reader the way loaders
// read (every kind of read at every member and entry, collecting and stopping at the first) and
// by the animator controller loader. Must never crash or hang, and every problem must be one
// line "file: field: problem".
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/storage/ContentReader.h"

using namespace sg::platform;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckLine(const std::string& line) {
    Check(line.starts_with("f.json: "));
    Check(line.find(": ", 8) != std::string::npos);
    Check(line.find('\n') == std::string::npos);
}

enum class Pick { A, B };
constexpr std::pair<std::string_view, Pick> kPicks[] = {{"a", Pick::A}, {"b", Pick::B}};

// Reads `r` as every type a loader may ask for, then walks into it.
void ReadEverything(const ContentReader& r, int depth) {
    std::string text;
    bool flag = false;
    float f = 0;
    double d = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    Pick pick = Pick::A;
    r.AsText(text);
    r.AsNonEmptyText(text);
    r.AsFlag(flag);
    r.AsNumber(f, Between(-1, 1));
    r.AsNumber(d);
    r.AsInteger(i32, AtLeast(0));
    r.AsInteger(u32);
    r.AsInteger(i64, Above(-5));
    r.AsEnum(pick, kPicks);
    r.IsList(Count{1, 3});
    if (depth <= 0) return;
    r.Known({"a", "b"});
    for (const char* key : {"a", "b", ""}) {
        r.Text(key, text, Optional);
        r.Number(key, f, Optional, Above(0));
        r.Integer(key, i32, Optional);
        r.Enum(key, pick, kPicks, Optional);
        if (const auto o = r.Object(key, Optional)) ReadEverything(*o, depth - 1);
        if (const auto l = r.List(key))
            l->ForEachObject(
                [&](const ContentReader& e, std::size_t) { ReadEverything(e, depth - 1); });
    }
    r.ForEachMember(
        [&](const std::string&, const ContentReader& m) { ReadEverything(m, depth - 1); });
    r.ForEach([&](const ContentReader& e, std::size_t) { ReadEverything(e, depth - 1); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    ContentProblems collected("f.json");
    if (const auto doc = ParseContentJson(text, collected))
        ReadEverything(ContentReader(*doc, collected), 4);
    for (const auto& line : collected.Lines()) CheckLine(line);

    ContentProblems first("f.json", ContentProblems::StopAtFirst);
    try {
        const auto doc = ParseContentJson(text, first);
        if (const auto root = ContentReader::Root(*doc, first)) ReadEverything(*root, 4);
        Check(first.Empty());
    } catch (const ContentStop& stop) {
        Check(first.Count() == 1);
        CheckLine(stop.problem.Line());
    }

    const auto controller = AnimatorControllerLoader().Parse(text, "f.json");
    Check(controller.Ok() == controller.errors.empty());
    for (const auto& line : controller.errors) CheckLine(line);
    return 0;
}
