/*
 * Measures functions by matching braces in text, without parsing C++. ausblenden first blanks
 * whatever could hold a misleading brace but keeps the length, so an offset means the same place
 * in both texts. funktionen then judges each opening brace it stops at by its head, the text since
 * the last boundary: containers are entered, initializers skipped with the head kept, bodies
 * measured and jumped over. zuLang applies this to a folder, and pruefen sets its findings against
 * the list from erlaubnisseLesen.
 */
#include "funktionslaenge.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace funktionslaenge {

namespace {

bool wortzeichen(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Comments, literals and preprocessor lines become blanks; line breaks stay,
// so positions keep their lines.
std::string ausblenden(const std::string& t)
{
    std::string s = t;
    const std::size_t n = s.size();
    auto leeren = [&](std::size_t von, std::size_t bis) {
        for (std::size_t k = von; k < bis && k < n; ++k)
            if (s[k] != '\n')
                s[k] = ' ';
    };
    bool zeilenanfang = true;
    std::size_t i = 0;
    while (i < n) {
        const char c = t[i];
        if (zeilenanfang && c == '#') {
            std::size_t e = i;
            // A backslash before the line break carries the directive on, so a brace on a macro's
            // second line is blanked too. The final line break is left for the branch below, which
            // marks a new line start.
            while (e < n && !(t[e] == '\n' && (e == 0 || t[e - 1] != '\\')))
                ++e;
            leeren(i, e);
            i = e;
            continue;
        }
        if (c == '\n') {
            zeilenanfang = true;
            ++i;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c)))
            zeilenanfang = false;
        if (c == '/' && i + 1 < n && t[i + 1] == '/') {
            std::size_t e = t.find('\n', i);
            e = e == std::string::npos ? n : e;
            leeren(i, e);
            i = e;
        } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
            std::size_t e = t.find("*/", i + 2);
            e = e == std::string::npos ? n : e + 2;
            leeren(i, e);
            i = e;
        } else if (c == 'R' && i + 1 < n && t[i + 1] == '"'
                   && (i == 0 || !wortzeichen(t[i - 1]) || t[i - 1] == '8' || t[i - 1] == 'u' || t[i - 1] == 'U'
                       || t[i - 1] == 'L')) {
            // The raw string's own delimiter decides where it ends: in R"x(})x" the text between
            // quote and parenthesis is x, so the search is for )x" and the brace inside is passed
            // over.
            const std::size_t klammer = t.find('(', i + 2);
            if (klammer == std::string::npos) {
                ++i;
                continue;
            }
            const std::string ende = ")" + t.substr(i + 2, klammer - i - 2) + "\"";
            std::size_t e = t.find(ende, klammer);
            e = e == std::string::npos ? n : e + ende.size();
            leeren(i, e);
            i = e;
        } else if (c == '"'
                   || (c == '\''
                       && !(i > 0 && std::isxdigit(static_cast<unsigned char>(t[i - 1])) && i + 1 < n
                            && std::isxdigit(static_cast<unsigned char>(t[i + 1]))))) {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. That step of two can pass the end of the text, hence the bound below. The
            // apostrophes in 1'000'000 stand between digits and never get here.
            std::size_t e = i + 1;
            while (e < n && t[e] != c && t[e] != '\n')
                e += t[e] == '\\' ? 2 : 1;
            e = std::min(e + 1, n);
            leeren(i, e);
            i = e;
        } else {
            ++i;
        }
    }
    return s;
}

// Position of the brace that closes the one at auf, or the text's end.
std::size_t gegenstueck(const std::string& s, std::size_t auf)
{
    // With {a{b}c} the depth runs 1, 2, 1, 0, so the inner pair is passed over. A text that ends
    // first gives s.size(), which is no character's position.
    int tiefe = 0;
    for (std::size_t k = auf; k < s.size(); ++k) {
        if (s[k] == '{')
            ++tiefe;
        else if (s[k] == '}' && --tiefe == 0)
            return k;
    }
    return s.size();
}

// The head without a leading "template <...>" (nested angle brackets too).
std::string ohneVorlage(std::string kopf)
{
    // Each round drops one template header, so several in a row go. The depth finds the right
    // bracket: in template <class U = V<T>> void f() it runs 1, 2, 1, 0 and leaves void f().
    for (;;) {
        const std::size_t a = kopf.find_first_not_of(" \t\r\n");
        if (a == std::string::npos || kopf.compare(a, 8, "template") != 0
            || (a + 8 < kopf.size() && wortzeichen(kopf[a + 8])))
            return kopf;
        std::size_t k = kopf.find('<', a);
        if (k == std::string::npos)
            return kopf;
        int tiefe = 0;
        for (; k < kopf.size(); ++k) {
            if (kopf[k] == '<')
                ++tiefe;
            else if (kopf[k] == '>' && --tiefe == 0)
                break;
        }
        kopf = k < kopf.size() ? kopf.substr(k + 1) : std::string();
    }
}

std::vector<std::string> woerter(const std::string& s)
{
    std::vector<std::string> w;
    std::string cur;
    for (char c : s) {
        if (wortzeichen(c)) {
            cur += c;
        } else if (!cur.empty()) {
            w.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty())
        w.push_back(cur);
    return w;
}

// An "=" at parenthesis depth 0 that assigns (not ==, <=, >=, !=, operator=).
bool hatZuweisung(const std::string& kopf)
{
    // Counting depth keeps default arguments out: void f(int a = 1) has no assignment here, while
    // const int t[] = has one.
    int tiefe = 0;
    for (std::size_t k = 0; k < kopf.size(); ++k) {
        const char c = kopf[k];
        if (c == '(' || c == '[')
            ++tiefe;
        else if (c == ')' || c == ']')
            --tiefe;
        else if (c == '=' && tiefe == 0) {
            const char vor = k > 0 ? kopf[k - 1] : ' ';
            const char nach = k + 1 < kopf.size() ? kopf[k + 1] : ' ';
            if (nach == '=' || vor == '=' || vor == '<' || vor == '>' || vor == '!')
                continue;
            std::size_t e = k;
            while (e > 0 && std::isspace(static_cast<unsigned char>(kopf[e - 1])))
                --e;
            if (e >= 8 && kopf.compare(e - 8, 8, "operator") == 0)
                continue;
            return true;
        }
    }
    return false;
}

int klammertiefe(const std::string& kopf)
{
    int tiefe = 0;
    for (char c : kopf)
        tiefe += c == '(' ? 1 : c == ')' ? -1 : 0;
    return tiefe;
}

bool istBehaelter(const std::string& kopf)
{
    // Only words before the first parenthesis count, so void f(struct S* p) does not pass for a
    // struct. Without a parenthesis the whole head is searched.
    const std::size_t klammer = kopf.find('(');
    const std::string vorne = kopf.substr(0, klammer);
    for (const std::string& w : woerter(vorne))
        if (w == "namespace" || w == "class" || w == "struct" || w == "union" || w == "enum" || w == "extern")
            return true;
    return false;
}

// In a constructor's initializer list a brace after a member's name
// initializes that member; the body's brace follows ")" or "}" or a
// specifier.
bool istElementinitialisierung(const std::string& kopf)
{
    // A single colon outside parentheses after the parameters starts the list. That rules out the
    // colon of public: before a member, and both halves of ::.
    int tiefe = 0;
    bool nachParametern = false, liste = false;
    for (std::size_t k = 0; k < kopf.size(); ++k) {
        const char c = kopf[k];
        if (c == '(')
            ++tiefe;
        else if (c == ')') {
            if (--tiefe == 0)
                nachParametern = true;
        } else if (c == ':' && tiefe == 0 && nachParametern) {
            const bool doppelt = (k + 1 < kopf.size() && kopf[k + 1] == ':') || (k > 0 && kopf[k - 1] == ':');
            if (!doppelt)
                liste = true;
        }
    }
    if (!liste)
        return false;
    // The head's end decides: K(int a) : m_ ends in a member's name, so the brace initializes it;
    // K(int a) : m_(a) ends in a parenthesis, so the brace opens the body.
    std::size_t e = kopf.size();
    while (e > 0 && std::isspace(static_cast<unsigned char>(kopf[e - 1])))
        --e;
    if (e == 0)
        return false;
    const char letztes = kopf[e - 1];
    if (letztes == '>')
        return true;
    if (!wortzeichen(letztes))
        return false;
    std::size_t a = e;
    while (a > 0 && wortzeichen(kopf[a - 1]))
        --a;
    static const std::set<std::string> spezifizierer{"const",   "override", "final", "noexcept",
                                                     "mutable", "volatile", "try"};
    return !spezifizierer.count(kopf.substr(a, e - a));
}

std::string name(const std::string& kopf)
{
    const std::size_t klammer = kopf.find('(');
    if (klammer == std::string::npos)
        return {};
    // Walks back from the first parenthesis: T* X::g(T* w) stops at the blank and gives X::g.
    std::size_t e = klammer;
    while (e > 0 && std::isspace(static_cast<unsigned char>(kopf[e - 1])))
        --e;
    std::size_t a = e;
    while (a > 0 && (wortzeichen(kopf[a - 1]) || kopf[a - 1] == ':' || kopf[a - 1] == '~'))
        --a;
    return kopf.substr(a, e - a);
}

}  // namespace

std::vector<Funktion> funktionen(const std::string& text)
{
    const std::string s = ausblenden(text);
    // zeile[k] is the 1-based line of offset k. The extra slot serves s.size(), which gegenstueck
    // returns for an unclosed brace.
    std::vector<int> zeile(s.size() + 1, 1);
    for (std::size_t k = 0; k < s.size(); ++k)
        zeile[k + 1] = zeile[k] + (s[k] == '\n' ? 1 : 0);

    // Lines of the function body at auf, without the data tables in it.
    auto laenge = [&](std::size_t auf, std::size_t zu) {
        int weg = 0;
        for (std::size_t k = auf + 1; k < zu; ++k) {
            if (s[k] != '{')
                continue;
            std::size_t v = k;
            while (v > auf && std::isspace(static_cast<unsigned char>(s[v - 1])))
                --v;
            // Only a lone = directly before the brace marks a table; in auto l = [&] { the brace
            // follows ], so the lambda's lines still count.
            const bool zuweisung = v > auf && s[v - 1] == '='
                && !(v > auf + 1 && std::string("=<>!").find(s[v - 2]) != std::string::npos);
            const std::size_t ende = gegenstueck(s, k);
            if (zuweisung) {
                weg += zeile[ende] - zeile[k];
                k = ende;
            }
        }
        return zeile[zu] - zeile[auf] + 1 - weg;
    };

    std::vector<Funktion> ergebnis;
    int behaelter = 0;  // open namespace and class bodies
    // Start of the current head. It moves past a semicolon, a closing brace or a container's
    // opening brace, but stays put when an initializer is skipped.
    std::size_t kopfanfang = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ';') {
            kopfanfang = i + 1;
        } else if (c == '}') {
            if (behaelter > 0)
                --behaelter;
            kopfanfang = i + 1;
        } else if (c == '{') {
            // The initializer test comes first because struct S s = { would otherwise count as a
            // container.
            const std::string kopf = ohneVorlage(s.substr(kopfanfang, i - kopfanfang));
            if (hatZuweisung(kopf) || klammertiefe(kopf) > 0) {
                i = gegenstueck(s, i);  // an initializer: the head goes on after it
            } else if (istBehaelter(kopf)) {
                ++behaelter;
                kopfanfang = i + 1;
            } else if (kopf.find(')') != std::string::npos) {
                // In K::K(int a) : B(a), m_{a}, n_(std::vector<int>{1, 2}) { the first brace is
                // skipped here, the second by the open parenthesis above, and the third opens the
                // body; the head grows through all three.
                if (istElementinitialisierung(kopf)) {
                    i = gegenstueck(s, i);
                    continue;
                }
                // An unclosed body is measured to the last character, and the walk then ends.
                const std::size_t zu = gegenstueck(s, i);
                ergebnis.push_back(Funktion{name(kopf), zeile[i], laenge(i, std::min(zu, s.size() - 1))});
                i = zu;
                kopfanfang = i + 1;
            } else {
                i = gegenstueck(s, i);  // a member's brace initializer and the like
            }
        }
    }
    return ergebnis;
}

std::vector<Fund> zuLang(const std::filesystem::path& ordner, int grenze)
{
    std::vector<Fund> funde;
    std::vector<std::filesystem::path> dateien;
    for (const auto& e : std::filesystem::recursive_directory_iterator(ordner)) {
        const auto endung = e.path().extension().string();
        if (e.is_regular_file() && (endung == ".cpp" || endung == ".h"))
            dateien.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting gives the findings a stable one.
    std::sort(dateien.begin(), dateien.end());
    for (const auto& d : dateien) {
        std::ifstream ein(d, std::ios::binary);
        std::stringstream inhalt;
        inhalt << ein.rdbuf();
        for (const Funktion& f : funktionen(inhalt.str()))
            if (f.zeilen > grenze)
                funde.push_back(Fund{std::filesystem::relative(d, ordner).generic_string(), f});
    }
    return funde;
}

std::vector<Erlaubnis> erlaubnisseLesen(const std::filesystem::path& datei)
{
    std::vector<Erlaubnis> l;
    std::ifstream ein(datei);
    std::string z;
    while (std::getline(ein, z)) {
        // Without a # the line stays whole. Blank lines and those with a single word fail the two
        // reads below and are dropped; words after the second are ignored.
        z = z.substr(0, z.find('#'));
        std::istringstream w(z);
        Erlaubnis e;
        if (w >> e.datei >> e.name)
            l.push_back(e);
    }
    return l;
}

Ergebnis pruefen(const std::vector<Fund>& funde, const std::vector<Erlaubnis>& erlaubt)
{
    Ergebnis r;
    std::vector<bool> gebraucht(erlaubt.size(), false);
    for (const Fund& f : funde) {
        bool ok = false;
        // There is no break at a match, so duplicate entries are all marked used. Only file and
        // name are compared: one entry covers every function of that name in the file, at whatever
        // length.
        for (std::size_t k = 0; k < erlaubt.size(); ++k)
            if (erlaubt[k].datei == f.datei && erlaubt[k].name == f.funktion.name) {
                gebraucht[k] = true;
                ok = true;
            }
        if (!ok)
            r.verstoesse.push_back(f);
    }
    for (std::size_t k = 0; k < erlaubt.size(); ++k)
        if (!gebraucht[k])
            r.ueberfluessig.push_back(erlaubt[k]);
    return r;
}

}  // namespace funktionslaenge
