// Ed25519 signatures (OpenSSL): checking a detached signature of a file's
// bytes against a public key given as text in a settings file.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dovra {

// The 32 bytes of an Ed25519 public key from its Base64 text: the raw key
// (32 bytes) or the key as OpenSSL writes it ("openssl pkey -pubout -outform
// DER", 44 bytes). Blanks are ignored; nullopt for anything else.
std::optional<QByteArray> Ed25519PublicKeyFromText(const QString& text);

// A detached signature as stored beside the signed file: the 64 bytes
// themselves, or their Base64 text. nullopt for anything else.
std::optional<QByteArray> Ed25519SignatureFromFile(const QByteArray& fileBytes);

// True only when `signature` (64 bytes) is a valid Ed25519 signature of
// `message` by the key `publicKey` (32 bytes).
bool Ed25519Verify(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);

}  // namespace dovra
