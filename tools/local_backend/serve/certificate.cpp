/*
 * Builds a fresh P-256 key and a self-signed X.509 certificate with OpenSSL and hands both back as
 * PEM text. Every object that OpenSSL allocates here goes through Own, so an exception in a later
 * step frees the earlier ones.
 */
#include "local_backend/serve/certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace Brackenhold::LocalBackend {
namespace {

constexpr long kDaySeconds = 24L * 60 * 60;
constexpr long kLifeSeconds = 3650 * kDaySeconds;

void Require(bool succeeded) {
  if (!succeeded) throw std::runtime_error("Cannot make a certificate");
}

// Null is refused before the pointer is wrapped, so callers never hold an empty owner.
template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* object, void (*free)(T*)) {
  Require(object != nullptr);
  return {object, free};
}

template <class Write>
std::string Pem(Write write) {
  const auto memory = Own(BIO_new(BIO_s_mem()), BIO_free_all);
  Require(write(memory.get()) == 1);
  char* data = nullptr;
  const long size = BIO_get_mem_data(memory.get(), &data);
  // The bytes still belong to the BIO and have no terminating zero, so they are copied by size
  // before it is freed.
  return {data, static_cast<std::size_t>(size)};
}

void AddExtension(X509* certificate, int id, const std::string& value) {
  const auto extension = Own(X509V3_EXT_conf_nid(nullptr, nullptr, id, value.c_str()), X509_EXTENSION_free);
  Require(X509_add_ext(certificate, extension.get(), -1) == 1);
}

}  // namespace

Certificate Certificate::Make(const std::vector<std::string>& domains) {
  const auto key = Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
  const auto owned = Own(X509_new(), X509_free);
  X509* certificate = owned.get();

  X509_set_version(certificate, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Starting a day back lets a client whose clock runs behind accept the certificate at once.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -kDaySeconds);
  X509_gmtime_adj(X509_getm_notAfter(certificate), kLifeSeconds);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("pelm-local"), -1, -1, 0);
  // The subject is copied as its own issuer, so the name must be complete by now.
  X509_set_issuer_name(certificate, name);
  X509_set_pubkey(certificate, key.get());

  std::string hosts;
  // Domains "one" and "two" give "DNS:*.one,DNS:*.two".
  for (const std::string& domain : domains) hosts += (hosts.empty() ? "DNS:*." : ",DNS:*.") + domain;
  AddExtension(certificate, NID_subject_alt_name, hosts);
  AddExtension(certificate, NID_basic_constraints, "critical,CA:FALSE");
  // The signature covers the fields and extensions set above, so it comes last; success is the
  // signature's size, not 1.
  Require(X509_sign(certificate, key.get(), EVP_sha256()) > 0);

  return {.certificatePem = Pem([&](BIO* out) { return PEM_write_bio_X509(out, certificate); }),
          .keyPem = Pem([&](BIO* out) {
            return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
          })};
}

}  // namespace Brackenhold::LocalBackend
