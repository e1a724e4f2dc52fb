/*
 * Checks the stationery faces list end to end. Serializing and then parsing gives back an equal
 * value. Lookups by event type, by id, by offered item and by font style behave as the faces
 * describe. Parsing refuses input that is not a usable list, with an error text, and drops a type
 * default that names no face.
 */
#include "paper/stationery_faces.h"

#include <gtest/gtest.h>

namespace {
// The second face withholds itself from item 6 with a reason; typeDefaults maps event type codes
// 01 and 04 to face ids.
StationeryFaces twoFaces() {
    StationeryFaces f;
    f.faces.push_back({QStringLiteral("chancery"),
                       QStringLiteral("Z003"),
                       false,
                       true,
                       QStringLiteral("Chancery"),
                       QStringLiteral("For names"),
                       {}});
    f.faces.push_back({QStringLiteral("plain"),
                       QStringLiteral("C059"),
                       false,
                       false,
                       QStringLiteral("Schoolbook"),
                       QStringLiteral("Quiet"),
                       {{6, QStringLiteral("a long name is too wide")}}});
    f.typeDefaults = {{QStringLiteral("01"), QStringLiteral("chancery")},
                      {QStringLiteral("04"), QStringLiteral("plain")}};
    return f;
}
} // namespace

TEST(StationeryFaces, ReadBackAsWrittenWithEachTypesFaceAndWhereAFaceIsWithheld) {
    const StationeryFaces written = twoFaces();
    const auto read = parseStationeryFaces(serializeStationeryFaces(written));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, written);
    EXPECT_EQ(read->defaultFor(QStringLiteral("04"))->family, QStringLiteral("C059"));
    EXPECT_EQ(read->defaultFor(QStringLiteral("07")), nullptr) << "a type without a face";
    EXPECT_FALSE(read->find(QStringLiteral("plain"))->offeredFor(6));
    EXPECT_TRUE(read->find(QStringLiteral("plain"))->offeredFor(0));
    // A font choice is a stationery face only in the face's own style.
    EXPECT_NE(read->match(QStringLiteral("z003"), false, true), nullptr);
    EXPECT_EQ(read->match(QStringLiteral("Z003"), false, false), nullptr);
}

TEST(StationeryFaces, AFileThatIsNotAListOfFacesIsRefusedAndAStrayDefaultDropped) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool read;
    };
    const Case cases[] = {
        {"not JSON", "faces: Z003", false},
        {"a face without a family", R"({"faces": [{"id": "x", "family": ""}]})", false},
        {"a default naming no face",
         R"({"faces": [{"id": "x", "family": "C059"}], "eventTypeDefaults": {"01": "y"}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto read = parseStationeryFaces(c.bytes, &error);
        EXPECT_EQ(read.has_value(), c.read);
        if (read)
            EXPECT_TRUE(read->typeDefaults.isEmpty());
        else
            EXPECT_FALSE(error.isEmpty());
    }
}
