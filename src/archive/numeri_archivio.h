// The number of each archive in the archive-error report: the report names the archive from it.
#pragma once

namespace plimo {

inline constexpr int ArchivioPC = 1;     // chart of accounts
inline constexpr int ArchivioCT = 2;     // year-end control record
inline constexpr int ArchivioDATAZ = 3;  // companies
inline constexpr int ArchivioPR = 4;     // named counters
inline constexpr int ArchivioIV = 5;     // sales VAT register
inline constexpr int ArchivioIA = 6;     // purchase VAT register
inline constexpr int ArchivioIC = 7;     // receipts VAT register
inline constexpr int ArchivioMC = 8;     // journal
inline constexpr int ArchivioCIVA = 9;   // VAT codes
inline constexpr int ArchivioAX = 10;    // automatic journal entries
inline constexpr int ArchivioSI = 11;    // VAT balances
inline constexpr int ArchivioSD = 17;    // customers' due dates
inline constexpr int ArchivioST = 18;    // customers' bank receipts
inline constexpr int ArchivioSF = 19;    // suppliers' due dates
inline constexpr int ArchivioCPAG = 20;  // payment conditions
inline constexpr int ArchivioGG = 21;    // diary
inline constexpr int ArchivioTT = 25;    // registration totals
inline constexpr int ArchivioFF = 33;    // accounts in use
inline constexpr int ArchivioBA = 34;    // fixed assets
inline constexpr int ArchivioRA = 35;    // withholding taxes
inline constexpr int ArchivioBP = 36;    // budget
inline constexpr int ArchivioIS = 49;    // customers' deferred VAT
inline constexpr int ArchivioCX = 50;    // balance-sheet schemas
inline constexpr int ArchivioNX = 51;    // note memory
inline constexpr int ArchivioDX = 52;    // description memory
inline constexpr int ArchivioIF = 53;    // suppliers' deferred VAT

}  // namespace plimo
