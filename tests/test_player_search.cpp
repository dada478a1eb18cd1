// The players dialog's search over the names of the players file and the
// choice of a found name.
#include <gtest/gtest.h>

#include "database/PlayerChoice.h"

using namespace velk;

namespace {

NameTable Table(std::initializer_list<const char*> names) {
    NameTable t;
    for (const char* n : names) t.Add(n);
    return t;
}

using Noms = std::vector<std::string>;

// The whole result is compared, so order matters: the five names that begin with "ma" keep their
// file order, then come Thomas, Lemaire and Oma, which hold it further in. Mamadou has it twice
// but is listed once, and "M" is shorter than the text, so it is left out.
TEST(PlayerSearch, BeginningFirstThenInsideInFileOrder) {
    const NameTable t =
        Table({"Martin", "Dupont", "Thomas", "MAURICE", "Lemaire", "mazur", "Ma", "M", "Mamadou", "Oma"});
    EXPECT_EQ(NomsTrouves(t, "ma"), (Noms{"Martin", "MAURICE", "mazur", "Ma", "Mamadou", "Thomas", "Lemaire", "Oma"}));
    EXPECT_EQ(NomsTrouves(t, "MA"), NomsTrouves(t, "mA"));
    EXPECT_EQ(NomsTrouves(t, "xyz"), Noms{});
    EXPECT_EQ(NomsTrouves(t, "upon"), Noms{"Dupont"});
}

// Fifteen is a threshold for starting the second pass, not a cap on the first: all twenty
// beginnings come back, and Adam, which holds "da" inside, is missing although it is first in the
// file.
TEST(PlayerSearch, FifteenBeginningsStopTheSecondPass) {
    NameTable t;
    t.Add("Adam");
    for (int i = 0; i < 20; ++i) t.Add("Dan" + std::to_string(i));
    const Noms vingt = NomsTrouves(t, "da");
    ASSERT_EQ(vingt.size(), 20u);
    EXPECT_EQ(vingt.front(), "Dan0");

    // With fourteen beginnings the second pass does run, and Adam fills the fifteenth place.
    NameTable q;
    for (int i = 0; i < 14; ++i) q.Add("Dan" + std::to_string(i));
    q.Add("Adam");
    const Noms quinze = NomsTrouves(q, "da");
    ASSERT_EQ(quinze.size(), 15u);
    EXPECT_EQ(quinze.back(), "Adam");
}

// Every name begins with the empty text, yet here the list stops at fifteen, J0 to J14, where "da"
// gave twenty.
TEST(PlayerSearch, EmptyTextListsTheFirstFifteen) {
    NameTable t;
    for (int i = 0; i < 30; ++i) t.Add("J" + std::to_string(i));
    const Noms n = NomsTrouves(t, "");
    ASSERT_EQ(n.size(), 15u);
    EXPECT_EQ(n.front(), "J0");
    EXPECT_EQ(n.back(), "J14");
    EXPECT_EQ(NomsTrouves(Table({"Un", "Deux"}), ""), (Noms{"Un", "Deux"}));
    EXPECT_EQ(NomsTrouves(NameTable{}, ""), Noms{});
}

// Only A-Z are folded: an accented letter matches itself alone.
TEST(PlayerSearch, AccentedLettersComparedExactly) {
    const NameTable t =
        Table({"\xC9"
               "mile",
               "\xE9"
               "ric",
               "Ren\xE9"});
    EXPECT_EQ(NomsTrouves(t, "\xE9"), (Noms{"\xE9"
                                            "ric",
                                            "Ren\xE9"}));
    EXPECT_EQ(NomsTrouves(t, "\xC9"), (Noms{"\xC9"
                                            "mile"}));
    EXPECT_EQ(NomsTrouves(t,
                          "\xC9"
                          "MILE"),
              (Noms{"\xC9"
                    "mile"}));
}

TEST(PlayerChoice, FirstEntryOfTheNameForTheCheckedColour) {
    const NameTable t = Table({"Personne", "Martin", "Petit", "MARTIN"});
    ChoixJoueurs c;
    // Entries 1 and 3 both match once case is folded. The lower number wins, even though entry 3
    // is spelled exactly as asked.
    EXPECT_TRUE(ChoisitNom(c, t, "MARTIN", true));
    EXPECT_EQ(c.noir, 1);
    EXPECT_EQ(c.blanc, 0);
    EXPECT_TRUE(ChoisitNom(c, t, "Petit", false));
    EXPECT_EQ(c.blanc, 2);
    EXPECT_TRUE(ChoisitNom(c, t, "Personne", true));  // number 0: no player
    EXPECT_EQ(c.noir, 0);
    // An unknown name returns false and leaves the earlier choice, 2, in place.
    EXPECT_FALSE(ChoisitNom(c, t, "Absent", false));
    EXPECT_EQ(c.blanc, 2);
}

}  // namespace
