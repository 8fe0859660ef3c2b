// The libcurl back end against a TLS server on 127.0.0.1 whose certificate is made here and trusted
// by nobody but the test: verification is always on, a trusted authority file only adds trust.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/net/CurlHttpBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "tests/support/PumpUntil.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using tests::pumpUntil;

namespace {

bool addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is passed as both issuer and subject because it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // Position -1 appends. The certificate takes its own copy, so the extension is freed below
  // whether or not this worked.
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// A self-signed certificate for the address 127.0.0.1 and its key, written as PEM files.
bool makeCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    // The version field counts from zero, so 2 means X.509 version 3, the one that allows
    // extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts an hour in the past so that the certificate is already valid at the handshake. It
    // runs out 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, which lets this one file serve as its own authority
    // when a test trusts it.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the names and extensions set before it.
    // X509_sign returns the signature's length, so success is any positive value, not just 1. The
    // alternative name lists only the IP address, and "localhost" does not match it.
    ok = addExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
         addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1") && X509_sign(cert, key, EVP_sha256()) > 0;
  }
  if (ok) {
    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    ok = c && k && PEM_write_X509(c, cert) == 1 &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // One file may have opened while the other did not, so each is closed on its own.
    if (c) std::fclose(c);
    if (k) std::fclose(k);
  }
  // Both calls accept null, so the failure paths can end here too.
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

struct Outcome {
  bool called = false;
  bool ok = false;
  long code = -1;
  std::string body, error;
};

void get(const std::string& url, Outcome& out) {
  auto* req = new HttpRequest();
  req->setUrl(url);
  // The outcome is held by reference and must outlive the delivery.
  req->setResponseCallback([&out](HttpClient*, HttpResponse* r) {
    out.called = true;
    out.ok = r->isSucceed();
    out.code = r->getResponseCode();
    out.body = r->getResponseData();
    out.error = r->getErrorBuffer();
  });
  HttpClient::getInstance()->send(req);
  req->release();
}

class HttpTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array, and
    // afterwards it holds the real path.
    char tmpl[] = "/tmp/zyn-tls-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder_ = tmpl;
    cert_ = folder_ + "/cert.pem";
    key_ = folder_ + "/key.pem";
    ASSERT_TRUE(makeCertificate(cert_, key_));
    server_ = std::make_unique<httplib::SSLServer>(cert_.c_str(), key_.c_str());
    ASSERT_TRUE(server_->is_valid());
    server_->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
      // Counts requests that got past the handshake. It is atomic because the handler runs on a
      // server thread while the test thread reads it.
      ++served_;
      res.set_content("secret", "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    ASSERT_TRUE(pumpUntil([this] { return server_->is_running(); }));
    HttpClient::destroyInstance();
  }

  void TearDown() override {
    // The client goes while the server is still up, and the factory is reset afterwards so that
    // later tests do not inherit the added trust.
    HttpClient::destroyInstance();
    HttpClient::setBackendFactory(nullptr);
    // These checks matter when SetUp stopped at a failed assertion: TearDown still runs, perhaps
    // with no server or thread.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    engine::MainThreadQueue::instance().clear();
    std::remove(cert_.c_str());
    std::remove(key_.c_str());
    // rmdir removes only an empty folder, so both files have to go first.
    rmdir(folder_.c_str());
  }

  // Call this before the test's first request, so that the client is created with this factory.
  // The path is copied into the factory, which then does not depend on the fixture.
  void trustTheTestCertificate() {
    std::string ca = cert_;
    HttpClient::setBackendFactory([ca] {
      engine::CurlHttpBackend::Options options;
      options.caFile = ca;
      return std::make_unique<engine::CurlHttpBackend>(options);
    });
  }

  std::string url(const char* host) const { return std::string("https://") + host + ":" + std::to_string(port_) + "/hello"; }

  std::string folder_, cert_, key_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::atomic<int> served_{0};
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpTlsTest, AnUntrustedCertificateFailsBeforeAnythingIsSent) {
  Outcome out;
  get(url("127.0.0.1"), out);
  ASSERT_TRUE(pumpUntil([&] { return out.called; }));
  EXPECT_FALSE(out.ok);
  // The handshake failed, so there is no HTTP status, and the handler count below shows that no
  // request got through.
  EXPECT_EQ(out.code, 0);
  EXPECT_FALSE(out.error.empty());
  EXPECT_EQ(served_.load(), 0);
}

TEST_F(HttpTlsTest, ATrustedCertificateWorksOnlyForTheNameItWasIssuedFor) {
  trustTheTestCertificate();
  Outcome right, wrongName;
  get(url("127.0.0.1"), right);
  get(url("localhost"), wrongName);  // same server, but the certificate names only 127.0.0.1
  ASSERT_TRUE(pumpUntil([&] { return right.called && wrongName.called; }));
  EXPECT_TRUE(right.ok) << right.error;
  EXPECT_EQ(right.body, "secret");
  EXPECT_FALSE(wrongName.ok);
  EXPECT_EQ(wrongName.code, 0);
  // Both callbacks have run by now, so a count of one means the request under the wrong name never
  // reached the handler.
  EXPECT_EQ(served_.load(), 1);
}

}  // namespace
