// The layer check itself: it must catch includes and links against the table
// and leave the allowed ones alone. Cases run on small trees with the real table.
#include "includecheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

layers::Table realTable()
{
    return layers::readTable(LAYERS_TABLE);
}

layers::Options qtOptions()
{
    layers::Options o;
    o.widgetsDir = QT_WIDGETS_DIR;
    return o;
}

// A source tree of the given files in a fresh folder, removed afterwards.
class Tree {
public:
    explicit Tree(const std::vector<std::pair<std::string, std::string>>& files)
    {
        root_ = fs::temp_directory_path() / ("razu-layers-" + std::to_string(std::random_device{}()));
        for (const auto& [path, text] : files) {
            fs::create_directories((root_ / path).parent_path());
            std::ofstream(root_ / path) << text;
        }
    }
    ~Tree() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

TEST(IncludeCheck, TableIsSound)
{
    const auto t = realTable();
    EXPECT_TRUE(t.errors.empty()) << joined(t.errors);
    // Spot checks of where a file lands: folder default, widget file in a
    // feature folder, widget-free file in a window folder, platform widgets.
    EXPECT_EQ(t.layerOf("storage/datei.cpp"), "features");
    EXPECT_EQ(t.layerOf("subsidiary/ui/adressformular.h"), "windows");
    EXPECT_EQ(t.layerOf("mainwindow/core/sortierung.cpp"), "features");
    EXPECT_EQ(t.layerOf("mainwindow/sortierdialog.cpp"), "windows");
    EXPECT_EQ(t.layerOf("mainwindow/dialoge/katzuf.h"), "windows");
    EXPECT_EQ(t.layerOf("platform/ui/dialogs.h"), "platform_ui");
    EXPECT_EQ(t.layerOf("platform/format.h"), "platform");
    EXPECT_EQ(t.layerOf("neu/datei.cpp"), "");
}

TEST(IncludeCheck, FaultyIncludesAreNamedAndAllowedOnesPass)
{
    struct Case {
        const char* path;
        const char* text;
        const char* fault;  // part of the one expected message; nullptr: none
    };
    const Case cases[] = {
        // Window headers from the lower layers.
        {"model/daten.h", "#include \"mainwindow/hauptfenster.h\"\n",
         "model file includes \"mainwindow/hauptfenster.h\" of layer windows"},
        {"storage/datei.cpp", "#include \"itemwindows/eingabefenster.h\"\n",
         "datei.cpp:1: features file includes \"itemwindows/eingabefenster.h\" of layer windows"},
        {"subsidiary/hilfsdb.cpp", "#include \"subsidiary/ui/adressformular.h\"\n", "of layer windows"},
        {"mainwindow/core/sortierung.cpp", "#include \"mainwindow/hauptfenster.h\"\n", "features file includes"},
        {"platform/format.cpp", "#include \"model/daten.h\"\n",
         "platform file includes \"model/daten.h\" of layer model"},
        // A form below a core, named relative to it, is still a form.
        {"subsidiary/adressen.cpp", "#include \"ui/adressformular.h\"\n", "\"ui/adressformular.h\" of layer windows"},
        // The widget part of the platform is for windows only.
        {"storage/altdatei.cpp", "#include \"platform/ui/dialogs.h\"\n", "of layer platform_ui"},
        {"platform/ui/guard.cpp", "#include \"model/texte.h\"\n", "platform_ui file includes"},
        // Widget headers in widget-free files, in any spelling.
        {"storage/datei.cpp", "  #  include <QMessageBox>\n", "widget header <QMessageBox>"},
        {"model/kategorie.cpp", "#include <QtWidgets/QDialog>\n", "widget header <QtWidgets/QDialog>"},
        {"pictures/druckseite.cpp", "#include <QPrintDialog>\n", "widget header <QPrintDialog>"},
        {"settings/settingsstore.cpp", "#include <QWidget>\n", "widget header <QWidget>"},
        // A file no place names.
        {"neu/sache.cpp", "#include \"model/daten.h\"\n", "has no layer"},
        // Allowed: downwards, within a layer, widgets in windows, comments.
        {"mainwindow/hauptfenster.cpp",
         "#include \"storage/datei.h\"\n#include \"platform/ui/dialogs.h\"\n#include \"itemwindows/ansicht.h\"\n"
         "#include <QMainWindow>\n",
         nullptr},
        {"subsidiary/ui/adressformular.cpp", "#include \"settings/ui/locale.h\"\n#include <QDialog>\n", nullptr},
        {"itemwindows/core/statistik.cpp", "#include \"mainwindow/core/sortierung.h\"\n#include <QPrinter>\n", nullptr},
        {"storage/datei.cpp",
         "// #include \"mainwindow/hauptfenster.h\"\n/* #include <QWidget>\n#include <QDialog> */\n"
         "#include \"pcxplugin.moc\"\n#include <QString>\n",
         nullptr},
        {"app/main.cpp", "#include \"mainwindow/hauptfenster.h\"\n#include <QApplication>\n", nullptr},
    };
    const auto table = realTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + std::string(": ") + c.text);
        Tree tree({{c.path, c.text}, {"subsidiary/ui/adressformular.h", ""}});
        const auto faults = layers::checkSources(table, tree.root(), qtOptions());
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << joined(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

TEST(IncludeCheck, FixtureTreeFailsOnEachBadInclude)
{
    const auto faults = layers::checkSources(realTable(), LAYERS_FIXTURE, qtOptions());
    const std::vector<std::string> expected{
        "model/artikel.h:3: model file includes \"mainwindow/hauptfenster.h\" of layer windows; model may include "
        "model, platform",
        "storage/leser.cpp:2: features file includes \"itemwindows/eingabefenster.h\" of layer windows; features may "
        "include features, model, platform",
        "subsidiary/listen.cpp:1: features file includes \"platform/ui/dialogs.h\" of layer platform_ui; features may "
        "include features, model, platform",
        "subsidiary/listen.cpp:2: features file includes the widget header <QMessageBox>",
    };
    EXPECT_EQ(faults, expected) << joined(faults);
}

TEST(IncludeCheck, LinksOfWidgetFreeLibraries)
{
    struct Case {
        const char* links;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"target razu_model\nlink razu_model razu_platform\nlink razu_platform Qt6::Core\nsource razu_model "
         "model/daten.cpp\n",
         {}},
        // Through a widget library of a higher layer: both the link and the chain.
        {"target razu_storage\nlink razu_storage razu_model\nlink razu_storage razu_locale\n"
         "link razu_locale Qt6::Widgets\nlink Qt6::Widgets Qt6::Gui\n",
         {"razu_storage (features) links razu_locale of layer windows",
          "razu_storage (features) links Qt6::Widgets: razu_storage -> razu_locale -> Qt6::Widgets"}},
        // Qt's print module brings the widgets along, but is allowed for its
        // printer; a widget module behind it is not.
        {"target razu_online\nlink razu_online Qt6::PrintSupport\nlink Qt6::PrintSupport Qt6::Widgets\n", {}},
        {"target razu_online\nlink razu_online Qt6::OpenGLWidgets\nlink Qt6::OpenGLWidgets Qt6::Widgets\n",
         {"razu_online (features) links Qt6::Widgets: razu_online -> Qt6::OpenGLWidgets -> Qt6::Widgets"}},
        {"target razu_subsidiary\nlink razu_subsidiary razu_platform_ui\nlink razu_platform_ui Qt6::Widgets\n",
         {"razu_subsidiary (features) links razu_platform_ui of layer platform_ui",
          "razu_subsidiary (features) links Qt6::Widgets: razu_subsidiary -> razu_platform_ui -> Qt6::Widgets"}},
        // A form built into a core library.
        {"target razu_subsidiary\nsource razu_subsidiary subsidiary/hilfsdb.cpp\nsource razu_subsidiary "
         "subsidiary/ui/adressformular.cpp\n",
         {"razu_subsidiary (features) builds subsidiary/ui/adressformular.cpp of layer windows"}},
        // Windows may link widgets; a new library must be placed.
        {"target razu_mainwindow\nlink razu_mainwindow Qt6::Widgets\nlink razu_mainwindow razu_storage\n", {}},
        {"target razu_neu\nlink razu_neu razu_model\n", {"library razu_neu has no layer in the table"}},
        // Benchmarks are checked where the table names them.
        {"program bench_storage\nlink bench_storage razu_storage\nlink razu_storage Qt6::Widgets\n"
         "program bench_mainwindow\nlink bench_mainwindow Qt6::Widgets\n",
         {"bench_storage (features) links Qt6::Widgets: bench_storage -> razu_storage -> Qt6::Widgets"}},
    };
    const auto table = realTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.links);
        EXPECT_EQ(layers::checkLinks(table, layers::parseLinks(c.links), qtOptions()), c.faults);
    }
}

TEST(IncludeCheck, AllowedKnownFaultsPassOnlyAsNamed)
{
    std::ifstream in(LAYERS_TABLE);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text += "allow model/daten.h mainwindow/hauptfenster.h\n"
            "allow razu_model Qt6::Widgets\n"
            "allow storage/datei.cpp <QDialog>\n";  // written without brackets or it names nothing
    const auto table = layers::parseTable(text);
    ASSERT_TRUE(table.errors.empty()) << joined(table.errors);

    Tree tree({{"model/daten.h", "#include \"mainwindow/hauptfenster.h\"\n#include \"itemwindows/ansicht.h\"\n"},
               {"model/texte.h", "#include \"mainwindow/hauptfenster.h\"\n"}});
    const auto faults = layers::checkSources(table, tree.root(), qtOptions());
    const std::vector<std::string> expected{
        "model/daten.h:2: model file includes \"itemwindows/ansicht.h\" of layer windows; model may include model, "
        "platform",
        "model/texte.h:1: model file includes \"mainwindow/hauptfenster.h\" of layer windows; model may include model, "
        "platform",
    };
    EXPECT_EQ(faults, expected) << joined(faults);

    const auto links = layers::checkLinks(
        table,
        layers::parseLinks("target razu_model\nlink razu_model razu_platform_ui\nlink razu_platform_ui Qt6::Widgets\n"),
        qtOptions());
    EXPECT_EQ(links, std::vector<std::string>{"razu_model (model) links razu_platform_ui of layer platform_ui"});

    // The real table's own allowances are not met by this tree either.
    const auto unmet = layers::unmetAllowances(table);
    auto has = [&](const std::string& a) { return std::find(unmet.begin(), unmet.end(), a) != unmet.end(); };
    EXPECT_TRUE(has("allow storage/datei.cpp <QDialog> is no longer needed")) << joined(unmet);
    EXPECT_FALSE(has("allow model/daten.h mainwindow/hauptfenster.h is no longer needed"));
    EXPECT_FALSE(has("allow razu_model Qt6::Widgets is no longer needed"));
}

TEST(IncludeCheck, FaultsInTheTableAreReported)
{
    const auto t = layers::parseTable("layer a uses b\nplace x c\ntarget y a\nplace x a\nrubbish\n", "t.txt");
    const std::vector<std::string> expected{
        "t.txt:4: place x given twice",
        "t.txt:5: cannot read \"rubbish\"",
        "t.txt:1: no layer named b",
        "t.txt:2: no layer named c",
    };
    EXPECT_EQ(t.errors, expected);
}

}  // namespace
