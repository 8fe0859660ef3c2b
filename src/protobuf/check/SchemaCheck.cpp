// Build-time check of the protocol schema. Reads the descriptor set that protoc wrote for the
// schema files and compares each file with the figures the client and its servers agree on:
// number of messages, number of fields and the size of the serialized file descriptor (the
// form that protoc embeds in the generated sources: no source info, no json names), and a
// 64-bit FNV-1a digest of those same descriptor bytes. The sizes alone cannot see a changed
// label, a swap between two types of the same encoded size or a default of the same length;
// the digest sees every byte, so the build stops before code is generated from a schema that
// differs in anything.
//
// It also holds the schema to its own rules: package game, proto2, no enumerations, nested
// messages, extensions, services, oneofs or options, and field numbers that follow the
// declaration order from 1, with a gap only where one is listed with --gap=<message>:<number>.
//
// usage: proto_schema_check <descriptor-set> <defaults-total> [--gap=<message>:<number>]...
//                           <file>:<messages>:<fields>:<bytes>:<digest>...
// where <digest> is 16 hexadecimal digits. On a mismatch the figures found are printed.
#include <google/protobuf/descriptor.pb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Figures {
  long messages = 0;
  long fields = 0;
  long bytes = 0;
  long defaults = 0;
  unsigned long long digest = 0;
};

unsigned long long fnv1a64(const std::string& bytes) {
  unsigned long long h = 14695981039346656037ULL;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

// Counts what one file declares; reports constructs the schema does not use.
using Gaps = std::set<std::pair<std::string, int>>;

bool measure(google::protobuf::FileDescriptorProto file, const Gaps& gaps, Figures& out) {
  bool plain = true;
  auto refuse = [&](const char* what, const std::string& where) {
    std::fprintf(stderr, "schema check: %s: %s is not used by this protocol\n", file.name().c_str(),
                 (what + (where.empty() ? std::string() : " in " + where)).c_str());
    plain = false;
  };
  if (file.enum_type_size() > 0) refuse("enumeration", "");
  if (file.service_size() > 0) refuse("service", "");
  if (file.extension_size() > 0) refuse("extension", "");
  if (file.has_options()) refuse("file option", "");
  if (file.package() != "game") refuse("a package other than game", "");
  if (file.has_syntax() && file.syntax() != "proto2") refuse("a syntax other than proto2", "");

  file.clear_source_code_info();
  for (auto& message : *file.mutable_message_type()) {
    ++out.messages;
    const std::string& name = message.name();
    if (message.nested_type_size() > 0) refuse("nested message", name);
    if (message.enum_type_size() > 0) refuse("nested enumeration", name);
    if (message.extension_size() > 0 || message.extension_range_size() > 0) refuse("extension", name);
    if (message.oneof_decl_size() > 0) refuse("oneof", name);
    if (message.has_options()) refuse("message option", name);
    int next = 1;
    for (auto& field : *message.mutable_field()) {
      ++out.fields;
      while (next < field.number() && gaps.count({name, next}) > 0) ++next;
      if (field.number() != next) {
        std::fprintf(stderr, "schema check: %s: %s.%s has number %d where %d follows\n", file.name().c_str(),
                     name.c_str(), field.name().c_str(), field.number(), next);
        plain = false;
      }
      next = field.number() + 1;
      if (field.has_default_value()) ++out.defaults;
      if (field.has_options()) refuse("field option", name + "." + field.name());
      field.clear_json_name();
    }
  }
  const std::string canonical = file.SerializeAsString();
  out.bytes = static_cast<long>(canonical.size());
  out.digest = fnv1a64(canonical);
  return plain;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: %s <descriptor-set> <defaults-total> [--gap=<message>:<number>]... "
                 "<file>:<messages>:<fields>:<bytes>:<digest>...\n",
                 argv[0]);
    return 2;
  }
  Gaps gaps;
  std::vector<const char*> expectations;
  for (int i = 3; i < argc; ++i) {
    if (std::strncmp(argv[i], "--gap=", 6) == 0) {
      char message[256];
      int number = 0;
      if (std::sscanf(argv[i] + 6, "%255[^:]:%d", message, &number) != 2) {
        std::fprintf(stderr, "schema check: bad gap %s\n", argv[i]);
        return 2;
      }
      gaps.insert({message, number});
    } else {
      expectations.push_back(argv[i]);
    }
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "schema check: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  google::protobuf::FileDescriptorSet set;
  if (!set.ParseFromString(bytes)) {
    std::fprintf(stderr, "schema check: %s is not a descriptor set\n", argv[1]);
    return 1;
  }

  std::map<std::string, Figures> found;
  bool ok = true;
  long defaults = 0;
  for (const auto& file : set.file()) {
    Figures f;
    ok = measure(file, gaps, f) && ok;
    defaults += f.defaults;
    found[file.name()] = f;
  }

  for (const char* expectation : expectations) {
    char name[256];
    long messages = 0, fields = 0, size = 0;
    unsigned long long digest = 0;
    if (std::sscanf(expectation, "%255[^:]:%ld:%ld:%ld:%16llx", name, &messages, &fields, &size, &digest) != 5) {
      std::fprintf(stderr, "schema check: bad expectation %s\n", expectation);
      return 2;
    }
    auto it = found.find(name);
    if (it == found.end()) {
      std::fprintf(stderr, "schema check: %s is missing from the descriptor set\n", name);
      ok = false;
      continue;
    }
    const Figures& f = it->second;
    if (f.messages != messages || f.fields != fields || f.bytes != size || f.digest != digest) {
      std::fprintf(stderr,
                   "schema check: %s has %ld messages, %ld fields and a %ld-byte descriptor of digest "
                   "%016llx; expected %ld, %ld, %ld and %016llx\n",
                   name, f.messages, f.fields, f.bytes, f.digest, messages, fields, size, digest);
      ok = false;
    }
    found.erase(it);
  }
  for (const auto& extra : found) {
    std::fprintf(stderr, "schema check: unexpected file %s in the descriptor set\n", extra.first.c_str());
    ok = false;
  }
  const long wanted = std::strtol(argv[2], nullptr, 10);
  if (defaults != wanted) {
    std::fprintf(stderr, "schema check: %ld fields carry a default value; expected %ld\n", defaults, wanted);
    ok = false;
  }
  return ok ? 0 : 1;
}
