#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/RecordCodec.h"

/// The record files: one file per record in the private files directory, named
/// name + "_zkgd.bytes", MessagePack inside, AES-256-CBC (PKCS#7) around it with a new
/// IV for every write.
///
/// Encrypted layout (little-endian): int32 m = 16, m bytes of IV text, int32 n, n bytes
/// of cipher text. Plain layout: int32 n, n bytes of MessagePack.
///
/// Every write is atomic (SaveFileSystem::writeAtomically) and first keeps the file it
/// replaces, if that still loads, as name + "_zkgd.bytes.bak" (a second name of the same
/// file where the file system has hard links, a copy otherwise). Loading tries the file,
/// then the backup (with a warning in the log), and only then throws SaveDataError.
///
/// The key is the 32 lower-case letters and digits of the environment variable
/// CATNAP_SAVE_KEY when it is set, the standard key otherwise. It is never logged.
class localSave {
public:
    static constexpr const char* StandardEncryptKey = "tw7pmb2xq94zhv6nrk5sd1fyglc8ja03";
    static constexpr const char* EncryptKeyVariable = "CATNAP_SAVE_KEY";
    static constexpr int EncryptPasswordCount = 16;
    static constexpr const char* PasswordChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int PasswordCharsLength = 62;
    /// No record comes near this; a larger file is not read at all.
    static constexpr std::size_t MaxFileSize = 64 * 1024;

    /// The files directory followed by "/".
    static std::string SavePath();
    /// The key in use; SaveDataError when CATNAP_SAVE_KEY is set to something that is not a key.
    static std::string EncryptKey();

    template <typename T>
    static void saveEncrypt(const T& obj, const std::string& name) {
        writeRecordFile(name, toEncryptedLayout(RecordCodec::pack(obj)),
                        [](std::string_view file) { RecordCodec::unpack<T>(fromEncryptedLayout(file)); });
    }
    template <typename T>
    static void saveEncrypt(const T& obj) { saveEncrypt(obj, RecordCodec::typeName<T>()); }

    template <typename T>
    static T loadEncrypt(const std::string& name) {
        std::optional<T> record;
        readRecordFile(name, [&record](std::string_view file) {
            record = RecordCodec::unpack<T>(fromEncryptedLayout(file));
        });
        return std::move(*record);
    }
    template <typename T>
    static T loadEncrypt() { return loadEncrypt<T>(RecordCodec::typeName<T>()); }

    template <typename T>
    static void save(const T& obj, const std::string& name) {
        writeRecordFile(name, toPlainLayout(RecordCodec::pack(obj)),
                        [](std::string_view file) { RecordCodec::unpack<T>(fromPlainLayout(file)); });
    }
    template <typename T>
    static void save(const T& obj) { save(obj, RecordCodec::typeName<T>()); }

    template <typename T>
    static T load(const std::string& name) {
        std::optional<T> record;
        readRecordFile(name, [&record](std::string_view file) { record = RecordCodec::unpack<T>(fromPlainLayout(file)); });
        return std::move(*record);
    }
    template <typename T>
    static T load() { return load<T>(RecordCodec::typeName<T>()); }

    /// Whether the record is there: its file or, when that was lost, its backup.
    static bool hasFile(const std::string& name);
    /// Deletes the record's file and its backup; nothing when there are none.
    static void deleteData(const std::string& name);
    static std::string createPass(const std::string& className);
    static std::string backupPass(const std::string& className);

    /// Encrypts src with a new IV text, given back in iv.
    static void EncryptAes(const std::string& src, std::string& iv, std::string& dst);
    /// SaveDataError when the cipher text does not decrypt to valid padding.
    static void DecryptAes(const std::string& src, const std::string& iv, std::string& dst);
    /// count characters of PasswordChars from the system's secure random source.
    static std::string CreatePassword(int count);

    /// The file layouts without the files. from... checks every length against the bytes
    /// there before anything is allocated and throws SaveDataError on a mismatch.
    static std::string toEncryptedLayout(const std::string& plain);
    static std::string fromEncryptedLayout(std::string_view file);
    static std::string toPlainLayout(const std::string& plain);
    static std::string_view fromPlainLayout(std::string_view file);

private:
    /// Throws when the file bytes are not a good record.
    using FileDecoder = std::function<void(std::string_view file)>;
    static void writeRecordFile(const std::string& name, const std::string& bytes, const FileDecoder& check);
    static void readRecordFile(const std::string& name, const FileDecoder& decode);
};
