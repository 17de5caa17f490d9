/*
 * Turns a record's text into file bytes and back, and keeps a main file and a backup for a record.
 * The encrypted layout is built from EncryptAes() and undone through DecryptAes(), while the plain
 * layout only puts a length in front. writeRecordFile() moves a main file that still decodes into
 * the backup's place before writing the new one; readRecordFile() tries the main file, then the
 * backup. Failures come out as SaveDataError, and file access goes through
 * SaveFileSystem::current().
 */
#include "game/persistence/localSave.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/BrokenRecordFile.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/SaveFileSystem.h"
#include "game/persistence/SaveNotice.h"

namespace {
// AES-256 in CBC mode takes a 32-byte key and an IV of one 16-byte block.
constexpr std::size_t KeyBytes = 32;
constexpr std::size_t IvBytes = 16;
constexpr std::size_t AesBlock = 16;

// Little-endian whatever the machine: the bytes 16, 0, 0, 0 read as 16. The caller must have
// checked that four bytes exist at `at`. The cast to unsigned char keeps a byte above 127 from
// filling the higher bits.
std::int32_t readInt32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

// The inverse of readInt32(), lowest byte first: 300 is stored as 44, 1, 0, 0. The shift works on
// an unsigned copy.
void appendInt32(std::string& out, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i, v >>= 8) out.push_back(static_cast<char>(v & 0xff));
}

// The layouts store lengths as int32, and OpenSSL takes its input length as an int.
std::int32_t checkedLength(std::size_t n) {
    if (n > static_cast<std::size_t>(INT32_MAX)) throw SaveDataError("a record too large to store");
    return static_cast<std::int32_t>(n);
}

// The size must be exact, because OpenSSL is given only a pointer to the key and reads 32 bytes
// from it.
bool isKey(const std::string& key) {
    if (key.size() != KeyBytes) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The smart pointer frees the context on every way out, including the throws in the cipher
// methods.
CipherContext newContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw SaveDataError("the cipher cannot be set up");
    return ctx;
}

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string fileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string localSave::SavePath() { return AppDataPath::GetInternal() + "/"; }

std::string localSave::EncryptKey() {
    const char* set = std::getenv(EncryptKeyVariable);
    // Unset and empty both mean the standard key. A malformed value throws instead of falling
    // back, so records are not silently written with a key other than the one asked for.
    if (!set || !*set) return StandardEncryptKey;
    std::string key(set);
    if (!isKey(key))
        throw SaveDataError(std::string("the save key in ") + EncryptKeyVariable +
                            " must be 32 lower-case letters and digits");
    return key;
}

std::string localSave::createPass(const std::string& className) { return SavePath() + className + "_zkgd.bytes"; }
std::string localSave::backupPass(const std::string& className) { return createPass(className) + ".bak"; }

bool localSave::hasFile(const std::string& name) {
    auto& fs = SaveFileSystem::current();
    // A backup alone counts as a record, since readRecordFile() can load it; otherwise a lost main
    // file would look like a first start.
    return fs.exists(createPass(name)) || fs.exists(backupPass(name));
}

void localSave::deleteData(const std::string& name) {
    auto& fs = SaveFileSystem::current();
    const std::string path = createPass(name);
    const std::string backup = backupPass(name);
    // Both must go: a backup left behind would still make hasFile() true and be loaded.
    for (const std::string& p : {path, backup}) fs.remove(p);
}

std::string localSave::CreatePassword(int count) {
    std::string out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    // Bytes at or above 248 = 4 × 62 are dropped so that every character is equally likely.
    constexpr unsigned Accept = 4 * PasswordCharsLength;
    unsigned char pool[64];
    // Dropped bytes can leave a pool short, so it is refilled until `count` characters are there.
    // With 62 characters, byte 130 picks index 6, 247 picks 61 and 248 is skipped.
    while (out.size() < static_cast<std::size_t>(count)) {
        if (RAND_bytes(pool, sizeof pool) != 1) {
            // OpenSSL keeps its errors in a queue for the thread; emptying it stops a later call
            // from finding this one.
            ERR_clear_error();
            throw SaveDataError("the system gives no random numbers for the IV");
        }
        for (unsigned char b : pool) {
            if (b >= Accept) continue;
            out.push_back(PasswordChars[b % PasswordCharsLength]);
            if (out.size() == static_cast<std::size_t>(count)) break;
        }
    }
    return out;
}

void localSave::EncryptAes(const std::string& src, std::string& iv, std::string& dst) {
    const std::string key = EncryptKey();
    iv = CreatePassword(EncryptPasswordCount);
    auto ctx = newContext();
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32, and 16 bytes
    // also become 32.
    std::string out(src.size() + AesBlock, '\0');
    int n = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // The order is fixed: the update writes the full blocks and sets n, and the final step writes
    // the padded last block right after them.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytesOf(key), bytesOf(iv)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), o, &n, bytesOf(src), checkedLength(src.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), o + n, &tail) != 1) {
        ERR_clear_error();
        throw SaveDataError("the record cannot be encrypted");
    }
    out.resize(static_cast<std::size_t>(n + tail));
    // Assigned only on success, so a failure leaves dst unchanged; iv has already been replaced by
    // then.
    dst = std::move(out);
}

void localSave::DecryptAes(const std::string& src, const std::string& iv, std::string& dst) {
    // Checked first because OpenSSL reads 16 bytes from the IV pointer without knowing its length.
    if (iv.size() != IvBytes) throw SaveDataError("the IV is " + std::to_string(iv.size()) + " bytes, not 16");
    // Padding makes even an empty record one block long, so an empty cipher text cannot come from
    // EncryptAes().
    if (src.empty() || src.size() % AesBlock != 0)
        throw SaveDataError("the cipher text is " + std::to_string(src.size()) + " bytes, not a whole number of blocks");
    const std::string key = EncryptKey();
    auto ctx = newContext();
    std::string out(src.size() + AesBlock, '\0');
    int n = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytesOf(key), bytesOf(iv)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), o, &n, bytesOf(src), checkedLength(src.size())) != 1) {
        ERR_clear_error();
        throw SaveDataError("the cipher text cannot be decrypted");
    }
    // The padding of the last block is tested here, which is where a wrong key usually shows;
    // hence the separate message.
    if (EVP_DecryptFinal_ex(ctx.get(), o + n, &tail) != 1) {
        ERR_clear_error();
        throw SaveDataError("the cipher text does not decrypt (damaged, or another key)");
    }
    out.resize(static_cast<std::size_t>(n + tail));
    dst = std::move(out);
}

// Writes IV length, IV, cipher length, cipher text. With a 16-byte IV, a 20-byte record takes 4 +
// 16 + 4 + 32 = 56 bytes.
std::string localSave::toEncryptedLayout(const std::string& plain) {
    std::string iv, cipher;
    EncryptAes(plain, iv, cipher);
    std::string out;
    out.reserve(8 + iv.size() + cipher.size());
    appendInt32(out, checkedLength(iv.size()));
    out += iv;
    appendInt32(out, checkedLength(cipher.size()));
    out += cipher;
    return out;
}

std::string localSave::fromEncryptedLayout(std::string_view file) {
    constexpr std::size_t Header = 4 + IvBytes + 4;
    if (file.size() < 4) throw SaveDataError("too short for a record file (" + std::to_string(file.size()) + " bytes)");
    const std::int32_t m = readInt32(file, 0);
    // Tested before the header size, so that a foreign file is reported by its wrong IV length
    // even when it is short.
    if (m != static_cast<std::int32_t>(IvBytes))
        throw SaveDataError("the IV length is " + std::to_string(m) + ", not 16");
    if (file.size() < Header)
        throw SaveDataError("too short for a record file (" + std::to_string(file.size()) + " bytes)");
    const std::int32_t n = readInt32(file, 4 + IvBytes);
    // Cannot wrap, as the size was checked against the 24-byte header. A 56-byte file leaves 32,
    // and the stored length must say exactly that: both a cut file and extra bytes at the end are
    // refused.
    const std::size_t left = file.size() - Header;
    if (n < 0 || static_cast<std::size_t>(n) != left)
        throw SaveDataError("the cipher text length " + std::to_string(n) + " does not match the " +
                            std::to_string(left) + " bytes that follow");
    std::string plain;
    DecryptAes(std::string(file.substr(Header)), std::string(file.substr(4, IvBytes)), plain);
    return plain;
}

std::string localSave::toPlainLayout(const std::string& plain) {
    std::string out;
    out.reserve(4 + plain.size());
    appendInt32(out, checkedLength(plain.size()));
    out += plain;
    return out;
}

// The result is a view into `file`, not a copy, so the caller must keep those bytes alive while
// using it. A file of four zero bytes is a valid empty record.
std::string_view localSave::fromPlainLayout(std::string_view file) {
    if (file.size() < 4) throw SaveDataError("too short for a record file (" + std::to_string(file.size()) + " bytes)");
    const std::int32_t n = readInt32(file, 0);
    if (n < 0 || static_cast<std::size_t>(n) != file.size() - 4)
        throw SaveDataError("the record length " + std::to_string(n) + " does not match the " +
                            std::to_string(file.size() - 4) + " bytes that follow");
    return file.substr(4);
}

// The order protects the old record: read and check the current file, make it the backup or keep
// it aside, then write the new bytes. `check` must report a bad file with SaveDataError, since
// other exceptions are not caught here. On a first save there is no previous file and the backup
// step is skipped.
void localSave::writeRecordFile(const std::string& name, const std::string& bytes, const FileDecoder& check) {
    auto& fs = SaveFileSystem::current();
    const std::string path = createPass(name);
    const std::string backup = backupPass(name);
    // Raises the player's notice and returns the error for the caller to throw, so each failure
    // that stops the save does both.
    auto cannotSave = [&name](const std::string& why) {
        SaveNotice::raise(SaveNotice::Kind::CANNOT_SAVE);
        return SaveDataError(name + " was not saved: " + why);
    };
    // Only a file that still loads becomes the backup: a damaged one must not replace a good
    // backup. Nor is it overwritten: a file that could not be read is kept aside first.
    std::optional<std::string> previous;
    try {
        previous = fs.readWhole(path, MaxFileSize);
        if (previous) check(*previous);
    } catch (const SaveDataError& e) {
        // `check` can throw after the bytes were read; without the reset the damaged content would
        // go on to become the backup.
        previous.reset();
        try {
            engine::Log::error(fileName(path) + " cannot be read (" + e.what() + "); kept as " +
                               BrokenRecordFile::keepAside(path) + " before the new save");
        } catch (const SaveDataError& moving) {
            // Stops the save here, since going on would overwrite the unreadable file.
            throw cannotSave(std::string("it could not be kept aside (") + moving.what() + ")");
        }
    }
    if (previous) {
        try {
            // The file stays on the disk as the backup under a second name: nothing is
            // written or flushed again but the folder.
            if (!fs.linkCopy(path, backup)) fs.writeAtomically(backup, *previous);
        } catch (const SaveDataError& e) {
            throw cannotSave(std::string("its backup could not be written (") + e.what() + ")");
        }
    }
    try {
        fs.writeAtomically(path, bytes);
    } catch (const SaveDataError& e) {
        throw cannotSave(e.what());
    }
}

// `decode` runs a second time, on the backup, when the main file fails, so it must cope with a
// call after one that threw. A missing main file is treated like a damaged one. The error text
// doubles as the result, so a SaveDataError from `decode` needs a message.
void localSave::readRecordFile(const std::string& name, const FileDecoder& decode) {
    auto& fs = SaveFileSystem::current();
    // "" when the file loaded, else why not.
    auto tryLoad = [&](const std::string& path) -> std::string {
        try {
            std::optional<std::string> bytes = fs.readWhole(path, MaxFileSize);
            if (!bytes) return "there is no such file";
            decode(*bytes);
            return {};
        } catch (const SaveDataError& e) {
            return e.what();
        }
    };
    const std::string path = createPass(name);
    const std::string mainError = tryLoad(path);
    if (mainError.empty()) return;
    const std::string backupError = tryLoad(backupPass(name));
    if (backupError.empty()) {
        engine::Log::warning(fileName(path) + " could not be loaded (" + mainError + "); its backup was loaded instead");
        return;
    }
    // Gives both reasons, since the main file and the backup can fail differently.
    throw SaveDataError(fileName(path) + " cannot be loaded: " + mainError + "; its backup neither: " + backupError);
}
