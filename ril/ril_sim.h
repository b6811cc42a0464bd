#pragma once

#include <cstdint>

// Capacity of RIL_CardStatus_v6::applications: the customary eight slots of a
// card status record, which covers every UICC seen in practice (USIM, ISIM,
// CSIM and a few more).
constexpr int RIL_CARD_MAX_APPS = 8;

struct RIL_CardApplicationStatus {
    int32_t app_type;
    int32_t app_state;
    int32_t perso_substate;
    const char* aid_ptr;
    const char* app_label_ptr;
    int32_t pin1_replaced;
    int32_t pin1;
    int32_t pin2;
};

struct RIL_CardStatus_v6 {
    int32_t card_state;
    int32_t physical_slot_id;
    const char* atr;
    const char* iccid;
    int32_t universal_pin_state;
    int32_t gsm_umts_subscription_app_index;
    int32_t cdma_subscription_app_index;
    int32_t ims_subscription_app_index;
    int32_t num_applications;
    RIL_CardApplicationStatus applications[RIL_CARD_MAX_APPS];
};

struct RIL_SIM_IO_v6 {
    int32_t command;
    int32_t fileid;
    const char* path;
    int32_t p1;
    int32_t p2;
    int32_t p3;
    const char* data;
    const char* pin2;
    const char* aidPtr;
};

struct RIL_SIM_IO_Response {
    int32_t sw1;
    int32_t sw2;
    const char* simResponse;
};
