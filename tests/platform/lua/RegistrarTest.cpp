/*
 * Registers C++ classes, functions, overloads, static libraries, enums and delegates through
 * luab::Registrar, then uses them from script and checks the returned values or the error text.
 * Registration is a chain of paired Begin and End calls, usually in an inner scope that closes
 * before the scripts run. A class may be opened again by a later Registrar, which adds to what is
 * already there. Error texts are matched as substrings, so rewording a message in the binding
 * means updating the expectations here. The delegate tests share a Button whose handlers can be
 * set and invoked from both languages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/lua/Delegate.h"
#include "platform/lua/Registrar.h"
#include "tests/platform/lua/LuaFixture.h"

namespace {

struct Shape {
    virtual ~Shape() = default;
    double size = 1;
    // Not virtual, so a Square that inherits the binding also answers "shape".
    std::string Kind() const { return "shape"; }
    double Grow(double by) { return size += by; }
};
struct Square : Shape {
    std::string Corners() const { return "four"; }
};

// The gap between 0 and 3 lets a test tell an enumerator's value from its position.
enum class Mode { Idle = 0, Run = 3 };

struct Button {
    using ClickDelegate = luab::Delegate<std::string>;
    ClickDelegate onClick;
    int clicks = 0;
    void Fire(const std::string& who) {
        // Counted before the handlers run, so a handler that throws still leaves the click
        // counted. Calling onClick directly skips the count.
        ++clicks;
        onClick(who);
    }
};

class RegistrarTest : public LuaFixture {};

TEST_F(RegistrarTest, NestedModulesClassesAndABaseRegisteredLater) {
    {
        luab::Registrar r(state);
        r.BeginModule("GameMain").BeginModule("Runtime");
        // Names Shape as base while Shape is still unregistered; the link has to be completed when
        // Shape is registered in the second block.
        r.BeginClass<Square, Shape>("Square").Constructor<>().Method("Corners", &Square::Corners).EndClass();
        r.EndModule().EndModule();
    }
    // Before the base exists, its members are unknown.
    EXPECT_TRUE(Eval<bool>("local s = GameMain.Runtime.Square.New() return s.Kind == nil and s:Corners() == 'four'"));
    {
        luab::Registrar r(state);
        r.BeginModule("GameMain").BeginModule("Runtime");
        r.BeginClass<Shape>("Shape")
            .Constructor<>()
            .Method("Kind", &Shape::Kind)
            .Method("Grow", &Shape::Grow)
            .Field("size", &Shape::size)
            .EndClass();
        r.EndModule().EndModule();
    }
    // size starts at 1 and Grow(2) makes it 3, hence "shape3". Both Grow and size come from the
    // base registered after Square.
    EXPECT_EQ(Eval<std::string>("local s = GameMain.Runtime.Square.New() s:Grow(2) return s:Kind() .. s.size"), "shape3");
    // Inherited methods are found on the class table too, with the object passed by hand.
    EXPECT_EQ(Eval<std::string>("return GameMain.Runtime.Square.Kind(GameMain.Runtime.Square.New())"), "shape");
    std::string text = Eval<std::string>("return tostring(GameMain.Runtime.Square.New())");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the colon is left open.
    EXPECT_EQ(text.rfind("GameMain.Runtime.Square: ", 0), 0u) << text;
}

// Instances read members through a flattened table per class; it must follow whatever
// changes after the first lookup, from C++ and from scripts.
TEST_F(RegistrarTest, MemberLookupFollowsChangesAfterFirstUse) {
    {
        luab::Registrar r(state);
        r.BeginClass<Square, Shape>("Square").Constructor<>().Method("Corners", &Square::Corners).EndClass();
        r.BeginClass<Shape>("Shape").Constructor<>().Method("Kind", &Shape::Kind).EndClass();
    }
    // s stays a global on purpose: the checks below reuse this instance, whose class has already
    // been looked up, so a stale flattened table would show.
    state.DoString("s = Square.New() assert(s:Kind() == 'shape' and s:Corners() == 'four')");
    {
        luab::Registrar r(state);
        // Opens Shape a second time. The constructor and Kind from the first registration remain,
        // and size and Grow must reach Square through its base.
        r.BeginClass<Shape>("Shape").Field("size", &Shape::size).Method("Grow", &Shape::Grow).EndClass();
    }
    EXPECT_EQ(Eval<double>("s.size = 2 s:Grow(1) return s.size"), 3);
    struct Case {
        const char* change;
        const char* read;
        const char* expected;
    };
    // Scripts may replace or drop a function a class has; they cannot add keys.
    for (Case c : {Case{"Shape.Kind = function() return 'patched' end", "s:Kind()", "patched"},
                   Case{"corners = Square.Corners Square.Corners = function() return 'five' end", "s:Corners()", "five"},
                   Case{"Square.Corners = corners", "s:Corners()", "four"}}) {
        state.DoString(c.change);
        EXPECT_EQ(Eval<std::string>(std::string("return ") + c.read), c.expected) << c.change;
    }
    // Square merely inherits Kind, so assigning it would add a key to Square and is refused, while
    // Shape.Kind could be replaced above.
    EXPECT_NE(ErrorOf("Square.Kind = function() return 'own' end").find("Square.Kind is read-only"), std::string::npos);
    EXPECT_EQ(Eval<std::string>("return s:Kind()"), "patched");
    // A member registered later in the nearer class wins over the base's; a getter too.
    {
        luab::Registrar r(state);
        // Kind now shadows the script's patched function in Shape, and Grow turns from an
        // inherited method into a getter, so s.Grow yields a value instead of a function.
        r.BeginClass<Square, Shape>("Square")
            .Method("Kind", [](Square&) { return std::string("own"); })
            .Property("Grow", [](Square&) { return std::string("getter"); })
            .EndClass();
    }
    EXPECT_EQ(Eval<std::string>("return s:Kind()"), "own");
    // Dropping the base's function leaves Square's own Kind alone, while a Shape instance now
    // reads nil: "own" followed by "nil".
    state.DoString("Shape.Kind = nil");
    EXPECT_EQ(Eval<std::string>("return s:Kind() .. tostring(Shape.New().Kind)"), "ownnil");
    EXPECT_EQ(Eval<std::string>("return s.Grow"), "getter");
    EXPECT_NE(ErrorOf("s.Grow = 1").find("property 'Grow' of Square is read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("s.nothing = 1").find("Square has no member named 'nothing'"), std::string::npos);
    // In this dot call the object itself is argument #1. In the colon call below, the object is
    // left out of the numbering, so 'x' is #1 there.
    EXPECT_NE(ErrorOf("Square.Corners(Shape.New())").find("bad argument #1 to 'Corners' (Square expected, got Shape)"),
              std::string::npos);
    EXPECT_NE(ErrorOf("Shape.New():Grow('x')").find("bad argument #1 to 'Grow' (number expected, got string)"),
              std::string::npos);
    // Called by hand with something else, the metamethod still checks its object.
    EXPECT_NE(ErrorOf("getmetatable(s).__index(newproxy(), 'size')").find("not a bound object"), std::string::npos);
    // Square's __index, handed a Shape, must not offer Square's members: Corners is nil for it.
    EXPECT_TRUE(Eval<bool>("return getmetatable(s).__index(Shape.New(), 'Corners') == nil"));
}

TEST_F(RegistrarTest, PropertiesGettersSettersAndUnknownNames) {
    {
        luab::Registrar r(state);
        // size has a getter and a setter; kind has a getter alone, which makes it read-only. Sides
        // is readable from the class and from instances, so the sum below is 0 + 0.
        r.BeginClass<Shape>("Shape")
            .Constructor<>()
            .Property("size", [](Shape& s) { return s.size; }, [](Shape& s, double v) { s.size = v; })
            .Property("kind", &Shape::Kind)
            .Constant("Sides", 0)
            .EndClass();
    }
    EXPECT_EQ(Eval<double>("local s = Shape.New() s.size = 4 return s.size"), 4);
    EXPECT_EQ(Eval<std::string>("return Shape.New().kind"), "shape");
    EXPECT_EQ(Eval<int>("return Shape.Sides + Shape.New().Sides"), 0);
    // Reading an unknown name gives nil, but writing one raises, as the colour check below shows.
    EXPECT_TRUE(Eval<bool>("return Shape.New().nothing == nil"));
    EXPECT_NE(ErrorOf("Shape.New().kind = 'x'").find("property 'kind' of Shape is read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("Shape.New().colour = 1").find("Shape has no member named 'colour'"), std::string::npos);
    EXPECT_NE(ErrorOf("Shape.New().size = 'big'").find("number expected, got string"), std::string::npos);
    // Constants are fixed, on the class and on its instances; the class takes no new keys.
    EXPECT_NE(ErrorOf("Shape.Sides = 3").find("Shape.Sides is read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("Shape.New().Sides = 3").find("property 'Sides' of Shape is read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("function Shape.Extra() end").find("Shape.Extra is read-only"), std::string::npos);
    // rawget goes past the metamethods, proving that the refused function definition left nothing
    // in the class table.
    EXPECT_TRUE(Eval<bool>("return Shape.Sides == 0 and rawget(Shape, 'Extra') == nil"));
}

// Assignments convert the value as the setter's argument: a value of the wrong kind is
// reported as argument #2, whatever the setter's type.
TEST_F(RegistrarTest, AssignedValuesConvertOrAreReportedAsTheSettersArgument) {
    // Has a member for each kind of conversion tested. Its size property is asymmetric: the setter
    // takes a Shape and stores a copy, while the getter returns that copy's size, or 0 before one
    // is set.
    struct Gauge {
        int level = 0;
        double ratio = 0;
        std::string label;
        bool on = false;
        std::shared_ptr<Shape> shape;
    };
    {
        luab::Registrar r(state);
        r.BeginClass<Shape>("Shape").Constructor<>().Field("size", &Shape::size).EndClass();
        r.BeginClass<Gauge>("Gauge")
            .Constructor<>()
            .Field("level", &Gauge::level)
            .Field("ratio", &Gauge::ratio)
            .Field("label", &Gauge::label)
            .Field("on", &Gauge::on)
            .Property("size", [](Gauge& g) { return g.shape ? g.shape->size : 0.0; },
                      [](Gauge& g, Shape& s) { g.shape = std::make_shared<Shape>(s); })
            .EndClass();
    }
    state.DoString("g = Gauge.New() big = Shape.New() big.size = 7");
    // -3.9 is cut towards zero and becomes -3, not -4. g.size reads 7 from the stored copy of big.
    EXPECT_EQ(Eval<std::string>("g.level = -3.9 g.ratio = 0.5 g.label = 'hot' g.on = true g.size = big return "
                                "g.level .. ' ' .. g.ratio .. ' ' .. g.label .. ' ' .. tostring(g.on) .. ' ' .. g.size"),
              "-3 0.5 hot true 7");
    struct Case {
        const char* assignment;
        const char* error;
    };
    // 2^40 is a whole number but too large for a 32-bit int, so it is refused instead of wrapped,
    // although a fraction was accepted above. Likewise 1 does not pass for true, nor nil for a
    // string.
    for (const Case& c : {
             Case{"g.level = 'x'", "bad argument #2 to '__newindex' (integer expected, got string)"},
             Case{"g.level = 2^40", "bad argument #2 to '__newindex' (integer expected, got number)"},
             Case{"g.ratio = {}", "bad argument #2 to '__newindex' (number expected, got table)"},
             Case{"g.label = nil", "bad argument #2 to '__newindex' (string expected, got nil)"},
             Case{"g.on = 1", "bad argument #2 to '__newindex' (boolean expected, got number)"},
             Case{"g.size = g", "bad argument #2 to '__newindex' (Shape expected, got Gauge)"},
         }) {
        EXPECT_NE(ErrorOf(c.assignment).find(c.error), std::string::npos) << c.assignment;
    }
    // The failed assignments left the earlier values in place, so conversion has to succeed before
    // the member is touched.
    EXPECT_EQ(Eval<std::string>("return g.level .. ' ' .. g.label .. ' ' .. g.size"), "-3 hot 7");
    state.DoString("g, big = nil, nil");
}

TEST_F(RegistrarTest, OnlyTrailingOptionalParametersMayBeLeftOut) {
    {
        luab::Registrar r(state);
        r.BeginClass<Shape>("Shape").Constructor<>().Method("Grow", &Shape::Grow).EndClass();
        // An absent title and an explicit nil both give an empty optional, so "-" is used and
        // Greet('ann') returns "-ann".
        r.Function("Greet", [](std::string name, std::optional<std::string> title) { return title.value_or("-") + name; });
        // A LuaFunction parameter accepts nil as an invalid function but is not optional:
        // Later(nil) returns false, while Later() raises.
        r.Function("Later", [](luab::LuaFunction fn) { return fn.IsValid(); });
        r.Function("Pick", [](int, std::optional<int> step) { return std::string(step ? "int,int" : "int"); },
                   [](std::string) { return std::string("string"); });
    }
    struct Case {
        const char* call;
        const char* result;  // "" for a call that must raise
    };
    // Surplus arguments raise too, unlike in plain Lua functions, which drop them: Greet('ann',
    // 'Dr ', 1) matches no form. The same strictness holds for methods and constructors.
    for (Case c : {Case{"Greet('ann')", "-ann"}, Case{"Greet('ann', nil)", "-ann"}, Case{"Greet('ann', 'Dr ')", "Dr ann"},
                   Case{"Greet()", ""}, Case{"Greet('ann', 'Dr ', 1)", ""}, Case{"tostring(Later(nil))", "false"},
                   Case{"tostring(Later(print))", "true"}, Case{"Later()", ""}, Case{"Later(print, 1)", ""},
                   Case{"Pick(1)", "int"}, Case{"Pick(1, 2)", "int,int"}, Case{"Pick('s')", "string"},
                   Case{"Pick(1, 2, 3)", ""}, Case{"Shape.New():Grow(1, 2)", ""}, Case{"Shape.New():Grow()", ""},
                   Case{"Shape.New(1)", ""}}) {
        std::string chunk = std::string("return ") + c.call;
        if (*c.result)
            EXPECT_EQ(Eval<std::string>(chunk), c.result) << c.call;
        else
            EXPECT_NE(ErrorOf(chunk).find("no overload of '"), std::string::npos) << c.call;
    }
    // The message names the function, what it got and every form it takes.
    EXPECT_NE(ErrorOf("Greet()").find("no overload of 'Greet' takes (); it takes (string, string or nil)"),
              std::string::npos);
    // With several overloads the message joins their signatures with "or", and an optional
    // parameter is written as "integer or nil".
    EXPECT_NE(ErrorOf("Pick(true)").find("no overload of 'Pick' takes (boolean); it takes (integer, integer or nil) "
                                         "or (string)"),
              std::string::npos);
    // Here the object is listed as the first argument, although "bad argument" messages for colon
    // calls leave it out of their count.
    EXPECT_NE(ErrorOf("Shape.New():Grow(1, 2)").find("no overload of 'Shape.Grow' takes (Shape, number, number); "
                                                     "it takes (Shape, number)"),
              std::string::npos);
}

TEST_F(RegistrarTest, OverloadsAreChosenByCountAndKind) {
    {
        luab::Registrar r(state);
        r.BeginClass<Shape>("Shape").Constructor<>().EndClass();
        r.Function("Pick", [](int) { return std::string("int"); }, [](std::string) { return std::string("string"); },
                   [](int, int) { return std::string("int,int"); }, [](Shape*) { return std::string("object"); },
                   [](luab::LuaTable) { return std::string("table"); });
    }
    struct Case {
        const char* args;
        const char* chosen;
    };
    // Count separates "1" from "1, 2"; kind decides among the one-argument forms. nil goes to the
    // Shape* overload, since a pointer can be null while int and string cannot take nil.
    for (Case c : {Case{"1", "int"}, Case{"'s'", "string"}, Case{"1, 2", "int,int"}, Case{"nil", "object"},
                   Case{"Shape.New()", "object"}, Case{"{}", "table"}}) {
        EXPECT_EQ(Eval<std::string>(std::string("return Pick(") + c.args + ")"), c.chosen) << c.args;
    }
    // Two arguments fit the (int, int) form by count, but their kinds do not, so no overload is
    // chosen.
    EXPECT_NE(ErrorOf("Pick(true, 'x')").find("no overload of 'Pick' takes (boolean, string)"), std::string::npos);
}

TEST_F(RegistrarTest, StaticLibrariesVariablesAndConstants) {
    // Static storage lets the lambdas below use it without a capture and keeps it valid for as
    // long as the Lua state holds them. The script sets it before reading it, so no check depends
    // on the initial 3.
    static int volume = 3;
    {
        luab::Registrar r(state);
        r.BeginModule("GameMain").BeginStaticLibrary("Sound");
        r.Function("Twice", [](int x) { return 2 * x; });
        r.Variable("Volume", [] { return volume; }, [](int v) { volume = v; });
        // Given a getter and no setter, Name can be read but not assigned.
        r.Variable("Name", [] { return std::string("sfx"); });
        r.Constant("Max", 16);
        r.EndStaticLibrary().EndModule();
    }
    // Volume is set to 9, so Twice gives 18, and adding Max, 16, makes 34. The next check confirms
    // that the setter reached the C++ variable.
    EXPECT_EQ(Eval<int>("GameMain.Sound.Volume = 9 return GameMain.Sound.Twice(GameMain.Sound.Volume) + GameMain.Sound.Max"), 34);
    EXPECT_EQ(volume, 9);
    EXPECT_EQ(Eval<std::string>("return GameMain.Sound.Name"), "sfx");
    EXPECT_NE(ErrorOf("GameMain.Sound.Name = 'x'").find("read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("GameMain.Sound.Max = 1").find("GameMain.Sound.Max is read-only"), std::string::npos);
    // Loud was never registered: a static library refuses new keys with the same message as a
    // constant.
    EXPECT_NE(ErrorOf("GameMain.Sound.Loud = true").find("GameMain.Sound.Loud is read-only"), std::string::npos);
    EXPECT_EQ(Eval<int>("return GameMain.Sound.Max"), 16);
}

TEST_F(RegistrarTest, EnumeratorsAreReadOnlyNumbers) {
    {
        luab::Registrar r(state);
        r.BeginEnum("Mode").Enumerator("Idle", Mode::Idle).Enumerator("Run", Mode::Run).EndEnum();
        // Takes the enum type itself, so the Lua number 3 must convert to Mode::Run on the way in.
        r.Function("IsRun", [](Mode m) { return m == Mode::Run; });
    }
    EXPECT_EQ(Eval<int>("return Mode.Run"), 3);
    EXPECT_TRUE(Eval<bool>("return Mode.IntToEnum(3) == Mode.Run and IsRun(Mode.Run) and not IsRun(Mode.Idle)"));
    EXPECT_NE(ErrorOf("Mode.Run = 1").find("Mode.Run is read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("Mode.Walk = 1").find("read-only"), std::string::npos);
    EXPECT_NE(ErrorOf("Mode.IntToEnum(3, 4)").find("no overload of 'Mode.IntToEnum' takes (number, number)"),
              std::string::npos);
    // Read again after the refused writes to show that the value is unchanged.
    EXPECT_EQ(Eval<int>("return Mode.Run"), 3);
}

// Registers Button inside UI with a delegate constructor from the class and another from a module
// of the same name; both must end up in the one UI.Button table.
class DelegateTest : public LuaFixture {
protected:
    DelegateTest() {
        luab::Registrar r(state);
        r.BeginModule("UI");
        r.BeginClass<Button>("Button")
            .Constructor<>()
            .Field("onClick", &Button::onClick)
            .Field("clicks", &Button::clicks)
            .Method("Fire", &Button::Fire)
            .DelegateConstructor<Button::ClickDelegate>("ClickDelegate")
            .EndClass();
        // A module named like the class adds to its table.
        r.BeginModule("Button").DelegateConstructor<Button::ClickDelegate>("ClickFromModule").EndModule();
        r.EndModule();
        // record joins its arguments with ':' and appends them as one entry, so record('one', 'x')
        // logs "one:x".
        state.DoString("log = {} function record(...) log[#log + 1] = table.concat({...}, ':') end");
    }
    // Returns the entries separated by spaces and empties the log, so the next call reports just
    // what was recorded since.
    std::string Log() { return Eval<std::string>("local s = table.concat(log, ' ') log = {} return s"); }
};

TEST_F(DelegateTest, ConstructorForms) {
    struct Case {
        const char* make;
        const char* logged;
    };
    // nil makes a delegate that can be fired with no handler to run. A table given as second
    // argument is passed to the function first, so t.tag is 'self' and the entry reads "self:go".
    for (Case c : {Case{"UI.Button.ClickDelegate(nil)", ""}, Case{"UI.Button.ClickDelegate(record)", "go"},
                   Case{"UI.Button.ClickDelegate(function(t, w) record(t.tag, w) end, {tag = 'self'})", "self:go"},
                   Case{"UI.Button.ClickFromModule(record)", "go"}}) {
        state.DoString(std::string("local b = UI.Button.New() b.onClick = ") + c.make + " b:Fire('go')");
        EXPECT_EQ(Log(), c.logged) << c.make;
    }
    EXPECT_NE(ErrorOf("UI.Button.ClickDelegate(5)").find("bad argument #1"), std::string::npos);
    // The second argument must be a table when present; a number is not accepted as the handler's
    // first argument.
    EXPECT_NE(ErrorOf("UI.Button.ClickDelegate(record, 5)").find("table expected, got number"), std::string::npos);
}

TEST_F(DelegateTest, CombiningAndWrapping) {
    // b and d2 are globals because later chunks use them again. Combining keeps order and
    // duplicates: d1 logs "one:x", then d2 logs "x" twice.
    state.DoString("b = UI.Button.New() "
                   "local d1 = UI.Button.ClickDelegate(function(w) record('one', w) end) "
                   "d2 = UI.Button.ClickDelegate(record) "
                   "b.onClick = d1 + d2 + d2 "
                   "b:Fire('x')");
    EXPECT_EQ(Log(), "one:x x x");
    // Subtracting removes a single occurrence of d2: of d1, d2, d2 there remain d1 and d2, giving
    // "one:y y".
    state.DoString("b.onClick = b.onClick - d2 b:Fire('y')");
    EXPECT_EQ(Log(), "one:y y");
    // A bare function is wrapped.
    state.DoString("b.onClick = function(w) record('bare', w) end b.onClick('z')");
    EXPECT_EQ(Log(), "bare:z");
    // Invoking is unprotected: a failing handler reaches C++ as ScriptError.
    state.DoString("b.onClick = function() error('handler', 0) end");
    // The error crosses from the handler through C++ Fire and back into the calling script. Level
    // 0 keeps Lua from adding a position to the text.
    EXPECT_NE(ErrorOf("b:Fire('w')").find("handler"), std::string::npos);
    // Fetches the very Button the script holds, so the handler set above and its click count are
    // visible here.
    std::shared_ptr<Button> button = *state.DoString("return b").at(0).As<std::shared_ptr<Button>>();
    EXPECT_THROW(button->onClick("direct"), luab::ScriptError);
    // Fire ran for 'x', 'y' and 'w', the last one throwing after the count. 'z' and "direct"
    // invoked the delegate itself and were not counted.
    EXPECT_EQ(button->clicks, 3);
}

TEST_F(DelegateTest, NativeHandlersCombineWithScriptOnes) {
    auto button = std::make_shared<Button>();
    std::string seen;
    // Captures seen by reference, so seen must still exist whenever this handler runs.
    button->onClick = Button::ClickDelegate([&](const std::string& w) { seen += "native:" + w; });
    {
        luab::Registrar r(state);
        // The captured shared_ptr makes scripts work on this same Button and keeps it alive as
        // long as the function exists.
        r.Function("TheButton", [button] { return button; });
    }
    // Reading onClick gives the script a delegate holding the native handler. Adding one and
    // assigning the result back must keep both, so each receives 'q' once.
    state.DoString("local b = TheButton() b.onClick = b.onClick + UI.Button.ClickDelegate(record) b:Fire('q')");
    EXPECT_EQ(seen, "native:q");
    EXPECT_EQ(Log(), "q");
}

struct Lazy {
    int value = 5;
};

TEST_F(RegistrarTest, LazyRegistrationRunsOnceOnRequire) {
    int runs = 0;
    {
        luab::Registrar r(state);
        // The callback opens no module, yet the class is later found at Engine.Lazy, so its place
        // comes from the preload name. It captures runs by reference, so it must not run after
        // this test ends.
        r.AddPreload("Engine.Lazy", typeid(Lazy), [&runs](luab::Registrar& lr) {
            ++runs;
            lr.BeginClass<Lazy>("Lazy").Constructor<>().Field("value", &Lazy::value).EndClass();
        });
    }
    // Engine itself may not exist yet; testing it first avoids indexing nil.
    EXPECT_TRUE(Eval<bool>("return Engine == nil or Engine.Lazy == nil"));
    EXPECT_EQ(Eval<int>("return require('Engine.Lazy').New().value"), 5);
    // A second require returns the class already registered: both instances hold 5, the sum is 10,
    // and runs stays at 1.
    EXPECT_EQ(Eval<int>("return require('Engine.Lazy').New().value + Engine.Lazy.New().value"), 10);
    EXPECT_EQ(runs, 1);
}

}  // namespace
