/*
 * Lists the fields of each RIL record in declaration order, through one overloaded visitFields per
 * record type, so a single visitor type can walk any record and recurse through sub. The stream
 * carries no field names or tags, so the order of the calls is itself the layout. Adding, dropping
 * or reordering a call changes the stream for every user of these lists at once.
 */
#pragma once

// The field lists of the RIL records, in wire order, each field with its C
// name. A visitor V provides
//   v.f(name, field)    for an integer, enum or fixed text field, and
//   v.sub(name, record) for a nested record (it calls visitFields on it),
// so that the wire encoder, the wire decoder and the test daemon's scenario
// reader all follow the one list.

#include "ril_types.h"

namespace rilwire {

// A template over the record type, so it works on any identity that declares the six PLMN arrays
// under these names. GSM, LTE, WCDMA, TD-SCDMA and NR call it; CDMA has no PLMN fields.
template <class V, class T>
void plmnFields(V& v, T& r) {
    // Each array is passed as an lvalue of type char[4], so a visitor that takes a reference to an
    // array can read the array's length from its type.
    v.f("mcc", r.mcc);
    v.f("mnc", r.mnc);
    v.f("registeredPlmnMcc", r.registeredPlmnMcc);
    v.f("registeredPlmnMnc", r.registeredPlmnMnc);
    v.f("primaryPlmnMcc", r.primaryPlmnMcc);
    v.f("primaryPlmnMnc", r.primaryPlmnMnc);
}

template <class V>
void visitFields(V& v, RIL_CellIdentityOperatorNames& r) {
    v.f("alphaShort", r.alphaShort);
    v.f("alphaLong", r.alphaLong);
}

template <class V>
void visitFields(V& v, RIL_CellIdentityGsm_v12& r) {
    plmnFields(v, r);
    v.f("lac", r.lac);
    v.f("cid", r.cid);
    v.f("arfcn", r.arfcn);
    // bsic is uint8_t, so v.f must accept an 8-bit field as well as the int32_t ones.
    v.f("bsic", r.bsic);
    v.sub("operatorNames", r.operatorNames);
}

template <class V>
void visitFields(V& v, RIL_CellIdentityCdma& r) {
    v.f("networkId", r.networkId);
    v.f("systemId", r.systemId);
    v.f("basestationId", r.basestationId);
    v.f("longitude", r.longitude);
    v.f("latitude", r.latitude);
    v.sub("operatorNames", r.operatorNames);
}

template <class V>
void visitFields(V& v, RIL_CellIdentityLte_v12& r) {
    plmnFields(v, r);
    v.f("ci", r.ci);
    v.f("pci", r.pci);
    v.f("tac", r.tac);
    v.f("earfcn", r.earfcn);
    v.sub("operatorNames", r.operatorNames);
    // bandwidth and band come after the nested names, matching the struct, so they follow the
    // names in the stream.
    v.f("bandwidth", r.bandwidth);
    v.f("band", r.band);
}

template <class V>
void visitFields(V& v, RIL_CellIdentityWcdma_v12& r) {
    plmnFields(v, r);
    v.f("lac", r.lac);
    v.f("cid", r.cid);
    v.f("psc", r.psc);
    v.f("uarfcn", r.uarfcn);
    v.sub("operatorNames", r.operatorNames);
}

template <class V>
void visitFields(V& v, RIL_CellIdentityTdscdma& r) {
    plmnFields(v, r);
    v.f("lac", r.lac);
    v.f("cid", r.cid);
    v.f("cpid", r.cpid);
    v.sub("operatorNames", r.operatorNames);
}

template <class V>
void visitFields(V& v, RIL_CellIdentityNr& r) {
    plmnFields(v, r);
    // nci (uint64_t) and pci (uint32_t) are the only 64-bit and unsigned 32-bit fields in these
    // lists, so v.f must handle those types too.
    v.f("nci", r.nci);
    v.f("pci", r.pci);
    v.f("tac", r.tac);
    v.f("nrarfcn", r.nrarfcn);
    v.sub("operatorNames", r.operatorNames);
    v.f("bandwidth", r.bandwidth);
    v.f("band", r.band);
}

template <class V>
void visitFields(V& v, RIL_GSM_SignalStrength_v12& r) {
    v.f("signalStrength", r.signalStrength);
    v.f("bitErrorRate", r.bitErrorRate);
    v.f("timingAdvance", r.timingAdvance);
}

template <class V>
void visitFields(V& v, RIL_CDMA_SignalStrength& r) {
    v.f("dbm", r.dbm);
    v.f("ecio", r.ecio);
}

template <class V>
void visitFields(V& v, RIL_EVDO_SignalStrength& r) {
    v.f("dbm", r.dbm);
    v.f("ecio", r.ecio);
    v.f("signalNoiseRatio", r.signalNoiseRatio);
}

template <class V>
void visitFields(V& v, RIL_LTE_SignalStrength_v8& r) {
    v.f("signalStrength", r.signalStrength);
    v.f("rsrp", r.rsrp);
    v.f("rsrq", r.rsrq);
    v.f("rssnr", r.rssnr);
    v.f("cqi", r.cqi);
    v.f("timingAdvance", r.timingAdvance);
}

template <class V>
void visitFields(V& v, RIL_TD_SCDMA_SignalStrength& r) {
    v.f("rscp", r.rscp);
}

template <class V>
void visitFields(V& v, RIL_NR_SignalStrength& r) {
    v.f("ssRsrp", r.ssRsrp);
    v.f("ssRsrq", r.ssRsrq);
    v.f("ssSinr", r.ssSinr);
    v.f("csiRsrp", r.csiRsrp);
    v.f("csiRsrq", r.csiRsrq);
    v.f("csiSinr", r.csiSinr);
}

template <class V>
void visitFields(V& v, RIL_CellInfoGsm_v12& r) {
    // The cell-info records hold only nested records, so each one is a sequence of sub calls in
    // struct order.
    v.sub("cellIdentityGsm", r.cellIdentityGsm);
    v.sub("signalStrengthGsm", r.signalStrengthGsm);
}

template <class V>
void visitFields(V& v, RIL_CellInfoCdma& r) {
    v.sub("cellIdentityCdma", r.cellIdentityCdma);
    v.sub("signalStrengthCdma", r.signalStrengthCdma);
    v.sub("signalStrengthEvdo", r.signalStrengthEvdo);
}

template <class V>
void visitFields(V& v, RIL_CellInfoLte_v12& r) {
    v.sub("cellIdentityLte", r.cellIdentityLte);
    v.sub("signalStrengthLte", r.signalStrengthLte);
}

template <class V>
void visitFields(V& v, RIL_CellInfoWcdma_v12& r) {
    // The WCDMA info visits its identity alone, as that record has no signal-strength field.
    v.sub("cellIdentityWcdma", r.cellIdentityWcdma);
}

template <class V>
void visitFields(V& v, RIL_CellInfoTdscdma& r) {
    v.sub("cellIdentityTdscdma", r.cellIdentityTdscdma);
    v.sub("signalStrengthTdscdma", r.signalStrengthTdscdma);
}

template <class V>
void visitFields(V& v, RIL_CellInfoNr& r) {
    v.sub("cellIdentityNr", r.cellIdentityNr);
    v.sub("signalStrengthNr", r.signalStrengthNr);
}

}  // namespace rilwire
