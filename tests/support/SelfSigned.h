#pragma once
// A self-signed certificate for 127.0.0.1, made at test time, for loopback TLS servers.
#include <string>

// OpenSSL's own names, declared here without its headers (one of them clashes with the game's UI).
struct evp_pkey_st;
struct x509_st;

class SelfSigned {
 public:
  SelfSigned();
  ~SelfSigned();
  SelfSigned(const SelfSigned&) = delete;
  SelfSigned& operator=(const SelfSigned&) = delete;

  // Writes the certificate as PEM, for a client that should trust it.
  void WritePem(const std::string& path) const;

  evp_pkey_st* key = nullptr;
  x509_st* cert = nullptr;
};
