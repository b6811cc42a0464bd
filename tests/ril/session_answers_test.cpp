// Every answer reaches its callback with exactly the field values that the
// daemon sent: over a real socket, for every operation and every technology.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "ril_wire_codec.h"
#include "session_test_util.h"

namespace riltest {
namespace {

using json = nlohmann::json;
using namespace nlohmann::literals;

const std::string kFullName(512, 'N');  // fills its array, no NUL

// One technology: its identity and signal strengths as scenario JSON and as
// the record that must arrive.
struct Tech {
    const char* name;
    int32_t type;
    const char* identityKey;  // member of RIL_CellIdentity_v16
    const char* cellKey;      // member of RIL_CellInfo_v12
    json identity;
    json signals;  // the other keys of the cell member
    void (*fillIdentity)(RIL_CellIdentity_v16&);
    void (*fillCell)(RIL_CellInfo_v12&);
};

template <class T>
void plmn(T& r, const char* mcc, const char* mnc, const char* rMcc, const char* rMnc,
          const char* pMcc, const char* pMnc) {
    setFixedText(r.mcc, mcc);
    setFixedText(r.mnc, mnc);
    setFixedText(r.registeredPlmnMcc, rMcc);
    setFixedText(r.registeredPlmnMnc, rMnc);
    setFixedText(r.primaryPlmnMcc, pMcc);
    setFixedText(r.primaryPlmnMnc, pMnc);
}

json plmnJson(const char* mcc, const char* mnc, const char* rMcc, const char* rMnc,
              const char* pMcc, const char* pMnc) {
    return {{"mcc", mcc},
            {"mnc", mnc},
            {"registeredPlmnMcc", rMcc},
            {"registeredPlmnMnc", rMnc},
            {"primaryPlmnMcc", pMcc},
            {"primaryPlmnMnc", pMnc}};
}

json with(json base, const json& more) {
    for (auto it = more.begin(); it != more.end(); ++it) base[it.key()] = it.value();
    return base;
}

RIL_CellIdentityGsm_v12 gsmIdentity() {
    auto r = zeroed<RIL_CellIdentityGsm_v12>();
    plmn(r, "2345", "01", "234", "15", "", "9");
    r.lac = -1;
    r.cid = 2147483647;
    r.arfcn = -2147483647 - 1;
    r.bsic = 255;
    setFixedText(r.operatorNames.alphaShort, kFullName);
    setFixedText(r.operatorNames.alphaLong, "Long GSM");
    return r;
}

RIL_CellIdentityCdma cdmaIdentity() {
    auto r = zeroed<RIL_CellIdentityCdma>();
    r.networkId = 1;
    r.systemId = 2;
    r.basestationId = 3;
    r.longitude = -4;
    r.latitude = 5;
    setFixedText(r.operatorNames.alphaShort, "C");
    setFixedText(r.operatorNames.alphaLong, kFullName);
    return r;
}

RIL_CellIdentityLte_v12 lteIdentity() {
    auto r = zeroed<RIL_CellIdentityLte_v12>();
    plmn(r, "310", "260", "311", "480", "312", "530");
    r.ci = 11;
    r.pci = 12;
    r.tac = 13;
    r.earfcn = 14;
    setFixedText(r.operatorNames.alphaShort, "LteS");
    setFixedText(r.operatorNames.alphaLong, "LteL");
    r.bandwidth = 15;
    r.band = 16;
    return r;
}

RIL_CellIdentityWcdma_v12 wcdmaIdentity() {
    auto r = zeroed<RIL_CellIdentityWcdma_v12>();
    plmn(r, "234", "15", "235", "16", "236", "17");
    r.lac = 21;
    r.cid = 22;
    r.psc = 23;
    r.uarfcn = 24;
    setFixedText(r.operatorNames.alphaShort, "W");
    return r;
}

RIL_CellIdentityTdscdma tdscdmaIdentity() {
    auto r = zeroed<RIL_CellIdentityTdscdma>();
    plmn(r, "460", "00", "461", "01", "462", "02");
    r.lac = 31;
    r.cid = 32;
    r.cpid = 33;
    setFixedText(r.operatorNames.alphaLong, "TD");
    return r;
}

RIL_CellIdentityNr nrIdentity() {
    auto r = zeroed<RIL_CellIdentityNr>();
    plmn(r, "3101", "2602", "001", "01", "999", "999");
    r.nci = 18446744073709551615ull;
    r.pci = 4294967295u;
    r.tac = 41;
    r.nrarfcn = 42;
    setFixedText(r.operatorNames.alphaShort, "NrS");
    setFixedText(r.operatorNames.alphaLong, "NrL");
    r.bandwidth = 43;
    r.band = 44;
    return r;
}

const json kNamesGsm = {{"alphaShort", kFullName}, {"alphaLong", "Long GSM"}};

const std::vector<Tech>& techs() {
    static const std::vector<Tech> all = {
        {"GSM",
         1,
         "cellIdentityGsm",
         "gsm",
         with(plmnJson("2345", "01", "234", "15", "", "9"), {{"lac", -1},
                                                             {"cid", 2147483647},
                                                             {"arfcn", -2147483648LL},
                                                             {"bsic", 255},
                                                             {"operatorNames", kNamesGsm}}),
         {{"signalStrengthGsm",
           {{"signalStrength", 51}, {"bitErrorRate", 52}, {"timingAdvance", 53}}}},
         [](RIL_CellIdentity_v16& r) { r.cellIdentityGsm = gsmIdentity(); },
         [](RIL_CellInfo_v12& r) {
             r.gsm.cellIdentityGsm = gsmIdentity();
             r.gsm.signalStrengthGsm = {51, 52, 53};
         }},
        {"CDMA",
         2,
         "cellIdentityCdma",
         "cdma",
         {{"networkId", 1},
          {"systemId", 2},
          {"basestationId", 3},
          {"longitude", -4},
          {"latitude", 5},
          {"operatorNames", {{"alphaShort", "C"}, {"alphaLong", kFullName}}}},
         {{"signalStrengthCdma", {{"dbm", 61}, {"ecio", 62}}},
          {"signalStrengthEvdo", {{"dbm", 63}, {"ecio", 64}, {"signalNoiseRatio", 65}}}},
         [](RIL_CellIdentity_v16& r) { r.cellIdentityCdma = cdmaIdentity(); },
         [](RIL_CellInfo_v12& r) {
             r.cdma.cellIdentityCdma = cdmaIdentity();
             r.cdma.signalStrengthCdma = {61, 62};
             r.cdma.signalStrengthEvdo = {63, 64, 65};
         }},
        {"LTE",
         3,
         "cellIdentityLte",
         "lte",
         with(plmnJson("310", "260", "311", "480", "312", "530"),
              {{"ci", 11},
               {"pci", 12},
               {"tac", 13},
               {"earfcn", 14},
               {"operatorNames", {{"alphaShort", "LteS"}, {"alphaLong", "LteL"}}},
               {"bandwidth", 15},
               {"band", 16}}),
         {{"signalStrengthLte",
           {{"signalStrength", 71},
            {"rsrp", 72},
            {"rsrq", 73},
            {"rssnr", 74},
            {"cqi", 75},
            {"timingAdvance", 76}}}},
         [](RIL_CellIdentity_v16& r) { r.cellIdentityLte = lteIdentity(); },
         [](RIL_CellInfo_v12& r) {
             r.lte.cellIdentityLte = lteIdentity();
             r.lte.signalStrengthLte = {71, 72, 73, 74, 75, 76};
         }},
        {"WCDMA", 4, "cellIdentityWcdma", "wcdma",
         with(plmnJson("234", "15", "235", "16", "236", "17"),
              {{"lac", 21},
               {"cid", 22},
               {"psc", 23},
               {"uarfcn", 24},
               {"operatorNames", {{"alphaShort", "W"}}}}),
         json::object(), [](RIL_CellIdentity_v16& r) { r.cellIdentityWcdma = wcdmaIdentity(); },
         [](RIL_CellInfo_v12& r) { r.wcdma.cellIdentityWcdma = wcdmaIdentity(); }},
        {"TD-SCDMA",
         5,
         "cellIdentityTdscdma",
         "tdscdma",
         with(plmnJson("460", "00", "461", "01", "462", "02"),
              {{"lac", 31}, {"cid", 32}, {"cpid", 33}, {"operatorNames", {{"alphaLong", "TD"}}}}),
         {{"signalStrengthTdscdma", {{"rscp", 81}}}},
         [](RIL_CellIdentity_v16& r) { r.cellIdentityTdscdma = tdscdmaIdentity(); },
         [](RIL_CellInfo_v12& r) {
             r.tdscdma.cellIdentityTdscdma = tdscdmaIdentity();
             r.tdscdma.signalStrengthTdscdma = {81};
         }},
        {"NR",
         6,
         "cellIdentityNr",
         "nr",
         with(plmnJson("3101", "2602", "001", "01", "999", "999"),
              {{"nci", 18446744073709551615ull},
               {"pci", 4294967295u},
               {"tac", 41},
               {"nrarfcn", 42},
               {"operatorNames", {{"alphaShort", "NrS"}, {"alphaLong", "NrL"}}},
               {"bandwidth", 43},
               {"band", 44}}),
         {{"signalStrengthNr",
           {{"ssRsrp", 91},
            {"ssRsrq", 92},
            {"ssSinr", 93},
            {"csiRsrp", 94},
            {"csiRsrq", 95},
            {"csiSinr", 96}}}},
         [](RIL_CellIdentity_v16& r) { r.cellIdentityNr = nrIdentity(); },
         [](RIL_CellInfo_v12& r) {
             r.nr.cellIdentityNr = nrIdentity();
             r.nr.signalStrengthNr = {91, 92, 93, 94, 95, 96};
         }},
    };
    return all;
}

// An identity case: the scenario's identity and the record that must arrive.
struct IdentityCase {
    std::string name;
    json identity;
    RIL_CellIdentity_v16 expected;
};

std::vector<IdentityCase> identityCases() {
    std::vector<IdentityCase> cases;
    for (const Tech& t : techs()) {
        auto expected = zeroed<RIL_CellIdentity_v16>();
        expected.cellInfoType = static_cast<RIL_CellInfoType>(t.type);
        t.fillIdentity(expected);
        cases.push_back(
            {t.name, {{"cellInfoType", t.type}, {t.identityKey, t.identity}}, expected});
    }
    for (int32_t type : {0, 7, -1}) {
        auto expected = zeroed<RIL_CellIdentity_v16>();
        expected.cellInfoType = static_cast<RIL_CellInfoType>(type);
        cases.push_back({"type " + std::to_string(type) + " without member",
                         {{"cellInfoType", type}},
                         expected});
    }
    // The union holds what was sent, even when it does not match the type.
    auto mismatch = zeroed<RIL_CellIdentity_v16>();
    mismatch.cellInfoType = RIL_CELL_INFO_TYPE_LTE;
    techs()[0].fillIdentity(mismatch);
    cases.push_back({"LTE type with a GSM member",
                     {{"cellInfoType", 3}, {"cellIdentityGsm", techs()[0].identity}},
                     mismatch});
    return cases;
}

class SessionAnswersTest : public SessionTest {};

TEST_F(SessionAnswersTest, RegistrationAnswersCarryEveryIdentityExactly) {
    for (const IdentityCase& c : identityCases()) {
        SCOPED_TRACE(c.name);
        json scenario = {{"voiceRegStatus",
                          {{"error", 7},
                           {"response",
                            {{"regState", 14},
                             {"rat", 99},
                             {"roamingIndicator", -3},
                             {"cellIdentity", c.identity}}}}},
                         {"dataRegStatus",
                          {{"error", -2},
                           {"response",
                            {{"regState", 6},
                             {"rat", -1},
                             {"maxDataCalls", 2147483647},
                             {"cellIdentity", c.identity},
                             {"lteVopsInfoValid", 1},
                             {"lteVopsSupported", 2},
                             {"emcBearerSupported", 0},
                             {"nrIndicatorsValid", 3},
                             {"endcAvailable", 255},
                             {"plmnInfoListR15Available", 7}}}}}};
        start(scenario.dump());

        auto voice = zeroed<RIL_VoiceRegistrationStateResponse>();
        voice.regState = static_cast<RIL_RegState>(14);
        voice.rat = static_cast<RIL_RadioTechnology>(99);
        voice.roamingIndicator = -3;
        voice.cellIdentity = c.expected;
        auto data = zeroed<RIL_DataRegistrationStateResponse>();
        data.regState = static_cast<RIL_RegState>(6);
        data.rat = static_cast<RIL_RadioTechnology>(-1);
        data.maxDataCalls = 2147483647;
        data.cellIdentity = c.expected;
        data.lteVopsInfoValid = 1;
        data.lteVopsSupported = 2;
        data.nrIndicatorsValid = 3;
        data.endcAvailable = 255;
        data.plmnInfoListR15Available = 7;

        auto& voiceAnswers =
            keep<Inbox<std::pair<RIL_Errno, RIL_VoiceRegistrationStateResponse>>>();
        auto& dataAnswers = keep<Inbox<std::pair<RIL_Errno, RIL_DataRegistrationStateResponse>>>();
        ASSERT_EQ(
            session->getVoiceRegStatus([&](RIL_Errno e, RIL_VoiceRegistrationStateResponse r) {
                voiceAnswers.push({e, r});
            }),
            SUCCESS);
        ASSERT_EQ(session->getDataRegStatus([&](RIL_Errno e, RIL_DataRegistrationStateResponse r) {
            dataAnswers.push({e, r});
        }),
                  SUCCESS);
        ASSERT_TRUE(voiceAnswers.waitFor(1));
        ASSERT_TRUE(dataAnswers.waitFor(1));
        EXPECT_EQ(voiceAnswers.all()[0].first, 7);
        EXPECT_TRUE(sameBytes(voiceAnswers.all()[0].second, voice));
        EXPECT_EQ(dataAnswers.all()[0].first, -2);
        EXPECT_TRUE(sameBytes(dataAnswers.all()[0].second, data));
        session.reset();
    }
}

TEST_F(SessionAnswersTest, CellInfoAnswerCarriesEveryTechnologyExactly) {
    json records = json::array();
    std::vector<RIL_CellInfo_v12> expected;
    int32_t stamp = 0;
    for (const Tech& t : techs()) {
        json member = t.signals;
        member[t.identityKey] = t.identity;
        records.push_back({{"cellInfoType", t.type},
                           {"registered", 5},
                           {"timeStampType", 9},
                           {"timeStamp", 9223372036854775809ull + stamp},
                           {"connectionStatus", -1},
                           {t.cellKey, member}});
        auto r = zeroed<RIL_CellInfo_v12>();
        r.cellInfoType = static_cast<RIL_CellInfoType>(t.type);
        r.registered = 5;
        r.timeStampType = static_cast<RIL_TimeStampType>(9);
        r.timeStamp = 9223372036854775809ull + static_cast<uint64_t>(stamp++);
        r.connectionStatus = static_cast<_RIL_CellConnectionStatus>(-1);
        t.fillCell(r);
        expected.push_back(r);
    }
    records.push_back({{"cellInfoType", 7}, {"registered", 0}});
    auto unlisted = zeroed<RIL_CellInfo_v12>();
    unlisted.cellInfoType = static_cast<RIL_CellInfoType>(7);
    expected.push_back(unlisted);

    start(json{{"cellInfo", {{"error", 3}, {"response", records}}}}.dump());
    auto& answers = keep<Inbox<std::pair<RIL_Errno, std::vector<RIL_CellInfo_v12>>>>();
    ASSERT_EQ(
        session->getCellInfo([&](RIL_Errno e, const RIL_CellInfo_v12* cells, unsigned long n) {
            answers.push({e, std::vector<RIL_CellInfo_v12>(cells, cells + n)});
        }),
        SUCCESS);
    ASSERT_TRUE(answers.waitFor(1));
    auto [error, cells] = answers.all()[0];
    EXPECT_EQ(error, 3);
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameBytes(cells[i], expected[i]));
    }
}

TEST_F(SessionAnswersTest, TheLargestCellArrayArrivesWhole) {
    // 512 records with both names full: more than half the frame cap, read in
    // many pieces.
    const Tech& nr = techs()[5];
    json member = nr.signals;
    member[nr.identityKey] = with(
        nr.identity, {{"operatorNames", {{"alphaShort", kFullName}, {"alphaLong", kFullName}}}});
    json records = json::array();
    for (size_t i = 0; i < rilwire::kMaxCellRecords; ++i)
        records.push_back({{"cellInfoType", 6}, {"registered", i}, {nr.cellKey, member}});
    start(json{{"cellInfo", {{"response", records}}}}.dump());

    auto& answers = keep<Inbox<std::vector<RIL_CellInfo_v12>>>();
    ASSERT_EQ(session->getCellInfo([&](RIL_Errno, const RIL_CellInfo_v12* cells, unsigned long n) {
        answers.push(std::vector<RIL_CellInfo_v12>(cells, cells + n));
    }),
              SUCCESS);
    ASSERT_TRUE(answers.waitFor(1));
    std::vector<RIL_CellInfo_v12> cells = answers.all()[0];
    ASSERT_EQ(cells.size(), rilwire::kMaxCellRecords);
    for (size_t i = 0; i < cells.size(); ++i) {
        auto expected = zeroed<RIL_CellInfo_v12>();
        expected.cellInfoType = RIL_CELL_INFO_TYPE_NR;
        expected.registered = static_cast<int32_t>(i);
        nr.fillCell(expected);
        setFixedText(expected.nr.cellIdentityNr.operatorNames.alphaShort, kFullName);
        setFixedText(expected.nr.cellIdentityNr.operatorNames.alphaLong, kFullName);
        ASSERT_TRUE(sameBytes(cells[i], expected)) << "record " << i;
    }
}

TEST_F(SessionAnswersTest, CellInfoArraysNullOrEmptyArriveAsSent) {
    struct Case {
        const char* scenario;
        bool null;
        unsigned long count;
    };
    const Case cases[] = {
        {R"({"cellInfo": {"response": null, "count": 5}})", true, 5},
        {R"({"cellInfo": {"response": null}})", true, 0},
        {R"({"cellInfo": {"response": []}})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        start(c.scenario);
        auto& answers = keep<Inbox<std::pair<bool, unsigned long>>>();
        ASSERT_EQ(
            session->getCellInfo([&](RIL_Errno, const RIL_CellInfo_v12* cells, unsigned long n) {
                answers.push({cells == nullptr, n});
            }),
            SUCCESS);
        ASSERT_TRUE(answers.waitFor(1));
        EXPECT_EQ(answers.all()[0], std::make_pair(c.null, c.count));
        session.reset();
    }
}

TEST_F(SessionAnswersTest, VoiceRadioTechnology) {
    start(R"({"voiceRadioTech": {"error": 2, "response": -2147483648}})");
    auto& answers = keep<Inbox<std::pair<RIL_Errno, int>>>();
    ASSERT_EQ(session->VoiceRadioTech([&](RIL_Errno e, int tech) {
        answers.push({e, tech});
    }),
              SUCCESS);
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(answers.all()[0], std::make_pair(static_cast<RIL_Errno>(2), -2147483647 - 1));
}

using Names = std::optional<std::array<std::optional<std::string>, 3>>;

TEST_F(SessionAnswersTest, OperatorNamesKeepNullApartFromEmpty) {
    struct Case {
        json response;
        Names expected;
    };
    const Case cases[] = {
        {R"(["Long", "Short", "00101"])"_json,
         std::array<std::optional<std::string>, 3>{"Long", "Short", "00101"}},
        {R"([null, "", null])"_json,
         std::array<std::optional<std::string>, 3>{std::nullopt, "", std::nullopt}},
        {R"(["", null, ""])"_json, std::array<std::optional<std::string>, 3>{"", std::nullopt, ""}},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response.dump());
        start(json{{"operatorName", {{"error", 1}, {"response", c.response}}}}.dump());
        auto& answers = keep<Inbox<std::pair<RIL_Errno, Names>>>();
        ASSERT_EQ(session->operatorName([&](RIL_Errno e, const char** names) {
            Names got;
            if (names != nullptr) {
                got.emplace();
                for (int i = 0; i < 3; ++i) {
                    if (names[i] != nullptr) (*got)[i] = names[i];
                }
            }
            answers.push({e, got});
        }),
                  SUCCESS);
        ASSERT_TRUE(answers.waitFor(1));
        EXPECT_EQ(answers.all()[0].first, 1);
        EXPECT_EQ(answers.all()[0].second, c.expected);
        session.reset();
    }
}

// A card status as it arrived: the record with its text pointers cleared, and
// the texts themselves (nullopt for a null pointer).
struct CardSnapshot {
    RIL_CardStatus_v6 numbers;
    std::optional<std::string> atr, iccid;
    std::array<std::optional<std::string>, RIL_CARD_MAX_APPS> aids, labels;
};

std::optional<std::string> textOf(const char* s) {
    return s != nullptr ? std::optional<std::string>(s) : std::nullopt;
}

CardSnapshot snapshot(const RIL_CardStatus_v6& s) {
    CardSnapshot c;
    c.numbers = s;
    c.atr = textOf(s.atr);
    c.iccid = textOf(s.iccid);
    c.numbers.atr = c.numbers.iccid = nullptr;
    for (int i = 0; i < RIL_CARD_MAX_APPS; ++i) {
        c.aids[i] = textOf(s.applications[i].aid_ptr);
        c.labels[i] = textOf(s.applications[i].app_label_ptr);
        c.numbers.applications[i].aid_ptr = c.numbers.applications[i].app_label_ptr = nullptr;
    }
    return c;
}

RIL_CardApplicationStatus app(int32_t base) {
    auto a = zeroed<RIL_CardApplicationStatus>();
    a.app_type = base;
    a.app_state = base + 1;
    a.perso_substate = base + 2;
    a.pin1_replaced = base + 3;
    a.pin1 = base + 4;
    a.pin2 = base + 5;
    return a;
}

json appJson(int32_t base, const json& aid, const json& label) {
    return {{"app_type", base}, {"app_state", base + 1},  {"perso_substate", base + 2},
            {"aid_ptr", aid},   {"app_label_ptr", label}, {"pin1_replaced", base + 3},
            {"pin1", base + 4}, {"pin2", base + 5}};
}

TEST_F(SessionAnswersTest, CardStatusArrivesAsSent) {
    struct Case {
        std::string name;
        json response;
        CardSnapshot expected;
    };
    std::vector<Case> cases;
    {
        Case c{"two applications, null iccid, null aid, empty label", json(), {}};
        c.response = {{"card_state", 1},
                      {"physical_slot_id", 2},
                      {"atr", "3B9F"},
                      {"iccid", nullptr},
                      {"universal_pin_state", 3},
                      {"gsm_umts_subscription_app_index", 4},
                      {"cdma_subscription_app_index", -1},
                      {"ims_subscription_app_index", 5},
                      {"applications", {appJson(10, "A000", "USIM"), appJson(20, nullptr, "")}}};
        c.expected.numbers = zeroed<RIL_CardStatus_v6>();
        c.expected.numbers.card_state = 1;
        c.expected.numbers.physical_slot_id = 2;
        c.expected.numbers.universal_pin_state = 3;
        c.expected.numbers.gsm_umts_subscription_app_index = 4;
        c.expected.numbers.cdma_subscription_app_index = -1;
        c.expected.numbers.ims_subscription_app_index = 5;
        c.expected.numbers.num_applications = 2;
        c.expected.numbers.applications[0] = app(10);
        c.expected.numbers.applications[1] = app(20);
        c.expected.atr = "3B9F";
        c.expected.aids[0] = "A000";
        c.expected.labels[0] = "USIM";
        c.expected.labels[1] = "";
        cases.push_back(c);
    }
    {
        Case c{"negative count with one entry", json(), {}};
        c.response = {
            {"num_applications", -1}, {"atr", ""}, {"applications", {appJson(1, "", nullptr)}}};
        c.expected.numbers = zeroed<RIL_CardStatus_v6>();
        c.expected.numbers.num_applications = -1;
        c.expected.numbers.applications[0] = app(1);
        c.expected.atr = "";
        c.expected.iccid = "";
        c.expected.aids[0] = "";
        cases.push_back(c);
    }
    {
        Case c{"eight entries, count above the capacity", json(), {}};
        c.response = {{"num_applications", 9}, {"applications", json::array()}};
        c.expected.numbers = zeroed<RIL_CardStatus_v6>();
        c.expected.numbers.num_applications = 9;
        c.expected.atr = "";
        c.expected.iccid = "";
        for (int i = 0; i < RIL_CARD_MAX_APPS; ++i) {
            std::string aid = "A" + std::to_string(i);
            c.response["applications"].push_back(appJson(100 * i, aid, "L"));
            c.expected.numbers.applications[i] = app(100 * i);
            c.expected.aids[i] = aid;
            c.expected.labels[i] = "L";
        }
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(json{{"simStatus", {{"error", 4}, {"response", c.response}}}}.dump());
        auto& answers = keep<Inbox<std::pair<RIL_Errno, std::optional<CardSnapshot>>>>();
        ASSERT_EQ(session->simGetSimStatusReq([&](RIL_Errno e, const RIL_CardStatus_v6* s) {
            answers.push({e, s ? std::optional<CardSnapshot>(snapshot(*s)) : std::nullopt});
        }),
                  SUCCESS);
        ASSERT_TRUE(answers.waitFor(1));
        auto [error, got] = answers.all()[0];
        EXPECT_EQ(error, 4);
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(sameBytes(got->numbers, c.expected.numbers));
        EXPECT_EQ(got->atr, c.expected.atr);
        EXPECT_EQ(got->iccid, c.expected.iccid);
        EXPECT_EQ(got->aids, c.expected.aids);
        EXPECT_EQ(got->labels, c.expected.labels);
        session.reset();
    }
}

TEST_F(SessionAnswersTest, NullCardStatus) {
    start(R"({"simStatus": {"error": 5, "response": null}})");
    auto& answers = keep<Inbox<std::pair<RIL_Errno, bool>>>();
    ASSERT_EQ(session->simGetSimStatusReq([&](RIL_Errno e, const RIL_CardStatus_v6* s) {
        answers.push({e, s == nullptr});
    }),
              SUCCESS);
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(answers.all()[0], std::make_pair(static_cast<RIL_Errno>(5), true));
}

TEST_F(SessionAnswersTest, ImsiAnswersAndTheAidSent) {
    struct Case {
        const char* aid;
        json response;
        std::optional<std::string> imsi;
    };
    const Case cases[] = {
        {"A0000000871002", "001010123456789", "001010123456789"},
        {nullptr, nullptr, std::nullopt},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response.dump());
        start(json{{"imsi", {{"error", 9}, {"response", c.response}}}}.dump());
        auto& answers = keep<Inbox<std::pair<RIL_Errno, std::optional<std::string>>>>();
        ASSERT_EQ(session->simGetImsiReq(c.aid,
                                         [&](RIL_Errno e, const char* imsi) {
                                             answers.push({e, textOf(imsi)});
                                         }),
                  SUCCESS);
        ASSERT_TRUE(answers.waitFor(1));
        EXPECT_EQ(answers.all()[0], std::make_pair(static_cast<RIL_Errno>(9), c.imsi));
        EXPECT_EQ(daemon->imsiAids(), std::vector<std::optional<std::string>>{textOf(c.aid)});
        session.reset();
    }
}

TEST_F(SessionAnswersTest, SimIoRequestAndAnswersArriveAsSent) {
    struct Case {
        json response;
        bool null;
        int32_t sw1, sw2;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {R"({"sw1": 144, "sw2": 0, "simResponse": "abc"})"_json, false, 144, 0, "abc"},
        {R"({"sw1": -1, "sw2": 2147483647, "simResponse": null})"_json, false, -1, 2147483647,
         std::nullopt},
        {R"({"sw1": 106, "simResponse": ""})"_json, false, 106, 0, ""},
        {nullptr, true, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response.dump());
        start(json{{"simIo", {{"error", 12}, {"response", c.response}}}}.dump());
        RIL_SIM_IO_v6 request = zeroed<RIL_SIM_IO_v6>();
        request.command = 176;
        request.fileid = 0x6F07;
        request.path = "3F007FFF";
        request.p1 = -5;
        request.p2 = 3;
        request.p3 = 2147483647;
        request.data = nullptr;
        request.pin2 = "";
        request.aidPtr = "A0000000871002";
        auto& answers = keep<
            Inbox<std::tuple<RIL_Errno, bool, int32_t, int32_t, std::optional<std::string>>>>();
        ASSERT_EQ(session->simIOReq(
                      request,
                      [&](RIL_Errno e, const RIL_SIM_IO_Response* r) {
                          if (r == nullptr)
                              answers.push({e, true, 0, 0, std::nullopt});
                          else
                              answers.push({e, false, r->sw1, r->sw2, textOf(r->simResponse)});
                      }),
                  SUCCESS);
        ASSERT_TRUE(answers.waitFor(1));
        EXPECT_EQ(answers.all()[0],
                  std::make_tuple(static_cast<RIL_Errno>(12), c.null, c.sw1, c.sw2, c.text));

        auto received = daemon->simIoRequests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].command, 176);
        EXPECT_EQ(received[0].fileid, 0x6F07);
        EXPECT_EQ(received[0].path, "3F007FFF");
        EXPECT_EQ(received[0].p1, -5);
        EXPECT_EQ(received[0].p2, 3);
        EXPECT_EQ(received[0].p3, 2147483647);
        EXPECT_EQ(received[0].data, std::nullopt);
        EXPECT_EQ(received[0].pin2, "");
        EXPECT_EQ(received[0].aidPtr, "A0000000871002");
        session.reset();
    }
}

}  // namespace
}  // namespace riltest
