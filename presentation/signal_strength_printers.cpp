/*
 * Stream inserters that write one radio technology's signal strength as a header line followed by
 * one labelled line per field. Every field is written with the plain stream operator, with no
 * scaling or range check. Each inserter leaves its last line unended and returns the stream, so
 * the caller ends it, as with the enumeration inserters.
 */
#include "cell_info_printers.h"

std::ostream& operator<<(std::ostream& os, const RIL_GSM_SignalStrength_v12& signal) {
    os << "== GSM Signal Strength ==" << std::endl;
    os << "Signal Strength: " << signal.signalStrength << std::endl;
    os << "Bit Error Rate: " << signal.bitErrorRate << std::endl;
    // No std::endl here: a caller writing std::endl after this operator would otherwise print an
    // empty line.
    return os << "Timing Advance: " << signal.timingAdvance;
}

std::ostream& operator<<(std::ostream& os, const RIL_CDMA_SignalStrength& signal) {
    os << "== CDMA Signal Strength ==" << std::endl;
    os << "RSSI (DBM): " << signal.dbm << std::endl;
    return os << "Ec/Io: " << signal.ecio;
}

// Uses the same two labels as the CDMA inserter, with SNR added as a third line.
std::ostream& operator<<(std::ostream& os, const RIL_EVDO_SignalStrength& signal) {
    os << "== EVDO Signal Strength ==" << std::endl;
    os << "RSSI (DBM): " << signal.dbm << std::endl;
    os << "Ec/Io: " << signal.ecio << std::endl;
    return os << "SNR: " << signal.signalNoiseRatio;
}

std::ostream& operator<<(std::ostream& os, const RIL_LTE_SignalStrength_v8& signal) {
    os << "== LTE Signal Strength ==" << std::endl;
    os << "Signal Strength: " << signal.signalStrength << std::endl;
    os << "RSRP: " << signal.rsrp << std::endl;
    os << "RSRQ: " << signal.rsrq << std::endl;
    os << "RSSNR: " << signal.rssnr << std::endl;
    os << "CQI: " << signal.cqi << std::endl;
    return os << "Timing Advance: " << signal.timingAdvance;
}

std::ostream& operator<<(std::ostream& os, const RIL_TD_SCDMA_SignalStrength& signal) {
    os << "== TDSCDMA Signal Strength ==" << std::endl;
    return os << "RSCP: " << signal.rscp;
}

// Writes the three SS values and then the three CSI values, with CSI-SINR left unended like every
// other inserter's last line.
std::ostream& operator<<(std::ostream& os, const RIL_NR_SignalStrength& signal) {
    os << "== 5G NR Signal Strength ==" << std::endl;
    os << "SS-RSRP: " << signal.ssRsrp << std::endl;
    os << "SS-RSRQ: " << signal.ssRsrq << std::endl;
    os << "SS-SINR: " << signal.ssSinr << std::endl;
    os << "CSI-RSRP: " << signal.csiRsrp << std::endl;
    os << "CSI-RSRQ: " << signal.csiRsrq << std::endl;
    return os << "CSI-SINR: " << signal.csiSinr;
}
