/*
 * Pins down who is allowed a feature, given a profile's two admin flags and its two maps of
 * numbers keyed by feature. rule_data lists the cases; rule turns each row into a UserProfile and
 * asks once by reference and once by shared pointer, so both overloads must agree. Read together,
 * the rows let a super-admin pass whatever the maps hold, ask a feature value above zero of an
 * admin, and ask that and a fitting mask of other users.
 */
#include "helpers/auth/auth_utils.h"

#include <QtTest>

using namespace tavrin;

// The data columns pass the enum through Qt's metatype system. The macro specialises a Qt
// template, so it has to stand outside any namespace and give the type's full name.
Q_DECLARE_METATYPE(tavrin::FeaturePermissions)

class FeaturePermissionsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void keysAndTextForms() {
        QCOMPARE(featureKey(FeaturePermissions::LoyaltyLoader), QStringLiteral("lll"));
        QCOMPARE(featureKey(FeaturePermissions::EventAccessLoader), QStringLiteral("eal"));
        QCOMPARE(toString(FeaturePermissions::LoyaltyLoader),
                 QStringLiteral("FeaturePermissions.LoyaltyLoader"));
        QCOMPARE(toString(FeaturePermissions::EventAccessLoader),
                 QStringLiteral("FeaturePermissions.EventAccessLoader"));
    }

    void rule_data() {
        QTest::addColumn<bool>("superAdmin");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QVariantMap>("features");
        QTest::addColumn<QVariantMap>("permissions");
        QTest::addColumn<tavrin::FeaturePermissions>("feature");
        QTest::addColumn<bool>("allowed");

        const auto F = FeaturePermissions::LoyaltyLoader;
        const auto E = FeaturePermissions::EventAccessLoader;
        using M = QVariantMap;
        QTest::newRow("super-admin, empty maps, loyalty")
            << true << false << M{} << M{} << F << true;
        QTest::newRow("super-admin, empty maps, events")
            << true << false << M{} << M{} << E << true;
        QTest::newRow("super-admin beats a 0 feature")
            << true << false << M{{"eal", 0}} << M{} << E << true;
        QTest::newRow("admin, feature 1, no permission entry")
            << false << true << M{{"lll", 1}} << M{} << F << true;
        // For an admin a mask cannot make up for a feature that is off: 0 refuses even beside 16,
        // which is enough for a user whose feature is on.
        QTest::newRow("admin, feature 0, permission 16")
            << false << true << M{{"lll", 0}} << M{{"lll", 16}} << F << false;
        QTest::newRow("admin, feature 0, permission 2")
            << false << true << M{{"lll", 0}} << M{{"lll", 2}} << F << false;
        QTest::newRow("admin, feature not listed")
            << false << true << M{{"eal", 1}} << M{{"lll", 16}} << F << false;
        QTest::newRow("admin, negative feature")
            << false << true << M{{"lll", -1}} << M{} << F << false;
        // From here neither flag is set and the mask counts too. It passes when the bit worth 2 is
        // set, whatever stands beside it (3 = 2+1, 6 = 4+2, 18 = 16+2), or when it is exactly 16.
        QTest::newRow("user, feature 1, mask 16")
            << false << false << M{{"eal", 1}} << M{{"eal", 16}} << E << true;
        QTest::newRow("user, feature 1, mask 2")
            << false << false << M{{"eal", 1}} << M{{"eal", 2}} << E << true;
        QTest::newRow("user, feature 1, mask 3")
            << false << false << M{{"eal", 1}} << M{{"eal", 3}} << E << true;
        QTest::newRow("user, feature 1, mask 6")
            << false << false << M{{"eal", 1}} << M{{"eal", 6}} << E << true;
        QTest::newRow("user, feature 1, mask 18")
            << false << false << M{{"eal", 1}} << M{{"eal", 18}} << E << true;
        // 16 counts only as the whole value: 17 = 16+1 and 24 = 16+8 hold that bit but not the one
        // worth 2, so a plain bit test for 16 would fail these rows.
        QTest::newRow("user, feature 1, mask 17")
            << false << false << M{{"eal", 1}} << M{{"eal", 17}} << E << false;
        QTest::newRow("user, feature 1, mask 24")
            << false << false << M{{"eal", 1}} << M{{"eal", 24}} << E << false;
        QTest::newRow("user, feature 1, mask 8")
            << false << false << M{{"eal", 1}} << M{{"eal", 8}} << E << false;
        QTest::newRow("user, feature 1, mask 4")
            << false << false << M{{"eal", 1}} << M{{"eal", 4}} << E << false;
        QTest::newRow("user, feature 1, mask 0")
            << false << false << M{{"eal", 1}} << M{{"eal", 0}} << E << false;
        QTest::newRow("user, feature 1, no mask")
            << false << false << M{{"eal", 1}} << M{} << E << false;
        QTest::newRow("user, feature 5, mask 2")
            << false << false << M{{"eal", 5}} << M{{"eal", 2}} << E << true;
        QTest::newRow("user, mask but feature not listed")
            << false << false << M{} << M{{"eal", 16}} << E << false;
        QTest::newRow("user, negative feature, mask 16")
            << false << false << M{{"eal", -3}} << M{{"eal", 16}} << E << false;
        // Feature value and mask must both be found under the asked feature's own key; an entry
        // for the other feature is no substitute.
        QTest::newRow("user, mask under the other key")
            << false << false << M{{"eal", 1}} << M{{"lll", 16}} << E << false;
        QTest::newRow("user, other feature listed")
            << false << false << M{{"lll", 1}} << M{{"lll", 16}} << E << false;
    }

    void rule() {
        QFETCH(bool, superAdmin);
        QFETCH(bool, admin);
        QFETCH(QVariantMap, features);
        QFETCH(QVariantMap, permissions);
        QFETCH(tavrin::FeaturePermissions, feature);
        QFETCH(bool, allowed);
        UserProfile profile;
        profile.isSuperAdmin = superAdmin;
        profile.isAdmin = admin;
        // Copies just the listed keys, so a feature absent from the row stays absent from the
        // profile instead of becoming a stored 0.
        for (auto it = features.begin(); it != features.end(); ++it)
            profile.features[it.key()] = it->toLongLong();
        for (auto it = permissions.begin(); it != permissions.end(); ++it)
            profile.permissions[it.key()] = it->toLongLong();
        QCOMPARE(hasFeatureMenuPermissions(profile, feature), allowed);
        QCOMPARE(hasFeatureMenuPermissions(std::make_shared<const UserProfile>(profile), feature),
                 allowed);
    }

    // A null profile pointer has to give a refusal, not be dereferenced.
    void noProfileNoPermission() {
        QVERIFY(!hasFeatureMenuPermissions(UserProfilePtr{}, FeaturePermissions::LoyaltyLoader));
    }
};

QTEST_GUILESS_MAIN(FeaturePermissionsTest)
#include "test_feature_permissions.moc"
