// Status numbers of the record manager. Every archive call returns one of them; 0 is success.
#pragma once

namespace plimo::stato {

inline constexpr int Ok = 0;
inline constexpr int NonTrovato = 1;        // no record with that key, or no record further in the key's order
inline constexpr int NomeEsistente = 2;     // an insert-only put met a record name already used
inline constexpr int Bloccato = 4;          // the record is locked by another workstation (or another handle)
inline constexpr int DiscoPieno = 11;       // "DISCO PIENO"
inline constexpr int MemoriaEsaurita = 12;  // "OUT OF MEMORY"
inline constexpr int FileMancante = 13;     // the archive's files are missing ("ERRORE DOS")
inline constexpr int ErroreDisco = 14;      // read or write error of the disk ("ERRORE DISCO")
inline constexpr int TroppiFileAperti = 18; // "TROPPI FILE APERTI"
inline constexpr int ArchivioOccupato = 20; // another workstation kept the archive busy beyond the wait
inline constexpr int RecordNonValido = 21;  // the record does not match the archive's layout, or a bad argument
inline constexpr int ArchivioDanneggiato = 22;  // the archive file is damaged or is not an archive
inline constexpr int HandleNonValido = 23;  // the handle is not open
inline constexpr int DentroTransazione = 24;  // a scope file cannot be attached while a transaction is open

}  // namespace plimo::stato
