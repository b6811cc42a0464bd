/*
 * Writes each cell identity as labelled lines: a header, the six PLMN lines for every type but
 * CDMA, the type's own numbers, then the two operator-name lines. Every line is ended with
 * std::endl except the last operator-name line, which is left for the caller, here the
 * cell-information inserters, to end.
 */
#include "cell_info_printers.h"

std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityOperatorNames& names) {
    os << "Operator Short Name: " << fixedText(names.alphaShort) << std::endl;
    return os << "Operator Long Name: " << fixedText(names.alphaLong);
}

std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityGsm_v12& identity) {
    os << "== GSM Cell Identity ==" << std::endl;
    // printPlmnInfo leaves its sixth line open, so this std::endl closes it; the same pattern
    // follows in each identity below.
    printPlmnInfo(os, identity) << std::endl;
    os << "LAC: " << identity.lac << std::endl;
    os << "CID: " << identity.cid << std::endl;
    os << "ARFCN: " << identity.arfcn << std::endl;
    // A uint8_t would be written as a character.
    os << "BSIC: " << static_cast<unsigned>(identity.bsic) << std::endl;
    // Operator names come last, leaving their long-name line for the outer inserter to end.
    return os << identity.operatorNames;
}

// CDMA has no PLMN fields, so its ids follow the header directly.
std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityCdma& identity) {
    os << "== CDMA Cell Identity ==" << std::endl;
    os << "Network ID: " << identity.networkId << std::endl;
    os << "System ID: " << identity.systemId << std::endl;
    os << "Base Station ID: " << identity.basestationId << std::endl;
    // Longitude precedes latitude here, the reverse of the summary in cell_identity_summary.cpp.
    os << "Longitude: " << identity.longitude << std::endl;
    os << "Latitude: " << identity.latitude << std::endl;
    return os << identity.operatorNames;
}

std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityLte_v12& identity) {
    os << "== LTE Cell Identity ==" << std::endl;
    printPlmnInfo(os, identity) << std::endl;
    os << "Cell ID: " << identity.ci << std::endl;
    os << "Physical Cell ID: " << identity.pci << std::endl;
    os << "TAC: " << identity.tac << std::endl;
    os << "E-ARFCN: " << identity.earfcn << std::endl;
    os << "Bandwidth: " << identity.bandwidth << std::endl;
    os << "Band: " << identity.band << std::endl;
    return os << identity.operatorNames;
}

std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityWcdma_v12& identity) {
    os << "== WCDMA Cell Identity ==" << std::endl;
    printPlmnInfo(os, identity) << std::endl;
    os << "LAC: " << identity.lac << std::endl;
    os << "Cell ID: " << identity.cid << std::endl;
    os << "PSC: " << identity.psc << std::endl;
    os << "U-ARFCN: " << identity.uarfcn << std::endl;
    return os << identity.operatorNames;
}

std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityTdscdma& identity) {
    os << "== TDSCDMA Cell Identity ==" << std::endl;
    // After the PLMN lines, TD-SCDMA shows only LAC, cell ID and CPID.
    printPlmnInfo(os, identity) << std::endl;
    os << "LAC: " << identity.lac << std::endl;
    os << "Cell ID: " << identity.cid << std::endl;
    os << "CPID: " << identity.cpid << std::endl;
    return os << identity.operatorNames;
}

std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityNr& identity) {
    os << "== 5G NR Cell Identity ==" << std::endl;
    printPlmnInfo(os, identity) << std::endl;
    os << "NR Cell ID: " << identity.nci << std::endl;
    os << "Physical Cell ID: " << identity.pci << std::endl;
    os << "TAC: " << identity.tac << std::endl;
    os << "NR-ARFCN: " << identity.nrarfcn << std::endl;
    os << "Bandwidth: " << identity.bandwidth << std::endl;
    os << "Band: " << identity.band << std::endl;
    // Like every identity here, returns with the long-name line still open.
    return os << identity.operatorNames;
}
