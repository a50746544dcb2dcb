#include "platform/Signature.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace dovra {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kSignatureBytes = 64;

// Strict Base64: only the alphabet, '=' padding and blanks; nullopt otherwise.
std::optional<QByteArray> FromBase64Text(const QByteArray& text) {
    QByteArray b = text.simplified();
    b.replace(' ', QByteArray());
    if (b.isEmpty()) return std::nullopt;
    auto r = QByteArray::fromBase64Encoding(b, QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return *r;
}

}  // namespace

std::optional<QByteArray> Ed25519PublicKeyFromText(const QString& text) {
    const std::optional<QByteArray> raw = FromBase64Text(text.toLatin1());
    if (!raw) return std::nullopt;
    if (raw->size() == kKeyBytes) return *raw;
    // SubjectPublicKeyInfo (DER) of an Ed25519 key.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(raw->constData());
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &p, raw->size()), &EVP_PKEY_free);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519 ||
        p != reinterpret_cast<const unsigned char*>(raw->constData()) + raw->size())
        return std::nullopt;
    QByteArray out(kKeyBytes, Qt::Uninitialized);
    size_t len = kKeyBytes;
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(out.data()), &len) != 1 ||
        len != kKeyBytes)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> Ed25519SignatureFromFile(const QByteArray& fileBytes) {
    if (fileBytes.size() == kSignatureBytes) return fileBytes;
    if (fileBytes.size() > 200) return std::nullopt;
    std::optional<QByteArray> decoded = FromBase64Text(fileBytes);
    if (decoded && decoded->size() == kSignatureBytes) return decoded;
    return std::nullopt;
}

bool Ed25519Verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey) {
    if (signature.size() != kSignatureBytes || publicKey.size() != kKeyBytes) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()), kKeyBytes),
        &EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}

}  // namespace dovra
