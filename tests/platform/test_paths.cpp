#include "platform/paths.h"

#include <gtest/gtest.h>

// The names offered one after another for a new file beside others of its name.
TEST(Pfade, NterDateiname)
{
    struct Fall {
        const char* name;
        int n;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"lok.jpg", 1, "lok.jpg"},
        {"lok.jpg", 2, "lok_2.jpg"},
        {"lok.jpg", 10, "lok_10.jpg"},
        {"lok", 2, "lok_2"},
        {"lok.tar.gz", 2, "lok.tar_2.gz"},
        {".bild", 2, "_2.bild"},
        {"inet_Abc_1.png", 2, "inet_Abc_1_2.png"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(NterDateiname(QString::fromLatin1(f.name), f.n), QString::fromLatin1(f.erwartet))
            << f.name << " " << f.n;
}
