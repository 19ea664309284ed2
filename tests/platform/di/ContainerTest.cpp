// Composition container: lifetimes, lazy vs non-lazy creation, sources, injection order.
#include <gtest/gtest.h>

#include "platform/di/Container.h"

using namespace sg::platform;
using namespace sg::platform::di;

namespace {

// Checks how the container creates, shares and injects objects, using a greeter interface as the
// bound type. Greeter numbers its instances from a global counter, so the tests can tell whether
// one was made and whether two are the same. Client takes a greeter through InjectFrom and notes
// in Awake whether it was already there. Scene containers are built with a project container as
// parent, to show which of the two answers a look-up.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Id() const = 0;
};

// Shared by all the tests here, so one that checks the exact count sets it to 0 first.
int g_created = 0;

struct Greeter : Component, IGreeter {
    int id = ++g_created;
    int Id() const override { return id; }
};

struct Client : Component, IInjectable {
    IGreeter* greeter = nullptr;
    // Recorded in Awake itself, since looking at greeter afterwards could not show which of the
    // two came first.
    bool hadGreeterAtAwake = false;
    void Construct(IGreeter* g) { greeter = g; }
    void InjectFrom(Container& c) override { Construct(c.Resolve<IGreeter>()); }
    void Awake() override { hadGreeterAtAwake = greeter != nullptr; }
};

ObjectTemplate GreeterTemplate() {
    return {"Greeter", [](SceneObject& root) { root.AddComponent<Greeter>(); }};
}

TEST(Container, SingleIsSharedTransientIsNew) {
    World w;
    Container c(w);
    g_created = 0;
    c.Bind<IGreeter>().To<Greeter>().FromNewTemplateCopy(GreeterTemplate()).AsSingle();
    EXPECT_EQ(g_created, 0);  // lazy
    EXPECT_EQ(c.Resolve<IGreeter>(), c.Resolve<IGreeter>());
    EXPECT_EQ(g_created, 1);

    Container t(w);
    t.Bind<IGreeter>().To<Greeter>().FromNewTemplateCopy(GreeterTemplate()).AsTransient();
    // Compared by number: each Resolve builds its own Greeter, and each takes the next count.
    EXPECT_NE(t.Resolve<IGreeter>()->Id(), t.Resolve<IGreeter>()->Id());
}

TEST(Container, NonLazyBindingsAreCreatedInDeclarationOrder) {
    World w;
    Container c(w);
    std::vector<std::string> made;
    struct IA {
        virtual ~IA() = default;
    };
    struct IB {
        virtual ~IB() = default;
    };
    struct A : Component, IA {};
    struct B : Component, IB {};
    // B is declared before A, so creation in alphabetical order would fail the check. The methods
    // return null because only the order of the calls matters.
    c.Bind<IB>()
        .FromMethod([&](Container&) -> IB* {
            made.push_back("B");
            return nullptr;
        })
        .NonLazy();
    c.Bind<IA>()
        .FromMethod([&](Container&) -> IA* {
            made.push_back("A");
            return nullptr;
        })
        .NonLazy();
    c.ResolveNonLazy();
    EXPECT_EQ(made, (std::vector<std::string>{"B", "A"}));
}

TEST(Container, InstantiateInjectsBeforeAwakeAndScenesResolveThroughTheParent) {
    World w;
    Container project(w);
    project.Bind<IGreeter>()
        .To<Greeter>()
        .FromNewTemplateCopy(GreeterTemplate())
        .AsSingle()
        .NonLazy();
    project.ResolveNonLazy();
    // Has no bindings of its own, so the client's greeter has to come from the project container.
    Container scene(w, &project);
    auto& obj = scene.Instantiate({"Client", [](SceneObject& r) { r.AddComponent<Client>(); }});
    auto* client = obj.GetComponent<Client>();
    EXPECT_TRUE(client->hadGreeterAtAwake);
    EXPECT_EQ(client->greeter, project.Resolve<IGreeter>());
}

TEST(Container, ProjectSinglesSurviveSceneLoadsAndSceneInstancesComeFromTheScene) {
    World w;
    w.SetSceneList({{"A", {}}, {"B", {}}});
    w.LoadSceneNow(0);
    Container project(w);
    project.Bind<IGreeter>().To<Greeter>().FromNewTemplateCopy(GreeterTemplate()).AsSingle();
    IGreeter* first = project.Resolve<IGreeter>();
    w.LoadSceneNow(1);
    EXPECT_EQ(project.Resolve<IGreeter>(), first);

    Container scene(w, &project);
    auto& placed = w.CreateObject("placed");
    auto& g = placed.AddComponent<Greeter>();
    // The project binds IGreeter too, but the scene's own binding wins: the result is the
    // component already on the placed object, not the project's single.
    scene.Bind<IGreeter>().To<Greeter>().FromComponentOn(placed);
    EXPECT_EQ(scene.Resolve<IGreeter>(), &g);
}

TEST(Container, UnboundTypesResolveToNullAndAreReported) {
    World w;
    Container c(w);
    std::string error;
    // Resolve reports an unbound type through this callback and returns null, so the test checks
    // both.
    c.onError = [&](const std::string& e) { error = e; };
    EXPECT_EQ(c.Resolve<IGreeter>(), nullptr);
    EXPECT_NE(error.find("nothing is bound"), std::string::npos);
}

}  // namespace
