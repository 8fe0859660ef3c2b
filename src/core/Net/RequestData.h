#pragma once
// The form of one request: plain fields, list fields and map fields, each kept in ascending byte
// order of the field name. Adding a name that is already present keeps the first value.

#include <map>
#include <string>
#include <vector>

class RequestData {
 public:
  typedef std::map<std::string, std::string> Fields;
  typedef std::map<std::string, std::vector<std::string>> MultiFields;
  typedef std::map<std::string, std::map<std::string, std::string>> MapFields;

  void addField(const std::string& name, const std::string& value);
  void addField(const std::string& name, int value);
  void addFields(const std::string& name, const std::vector<std::string>& values);
  void addMapFields(const std::string& name, const std::map<std::string, std::string>& values);

  const Fields& getFields() const { return fields_; }
  const MultiFields& getMutiFields() const { return multiFields_; }
  const MapFields& getMapFields() const { return mapFields_; }

  bool hasField(const std::string& name) const { return fields_.count(name) != 0; }

  // The form text: "name=value&" per plain field, "name[]=v&" per list element, then
  // "name[][id]=k&name[][num]=v&" per map entry. Values are percent-encoded (letters, digits and
  // "-._~" stay as they are); names go out unchanged. withMaps=false leaves the map fields out.
  std::string toFormText(bool withMaps = true) const;

  // Percent-encoding of one value or path segment.
  static std::string escape(const std::string& value);

 private:
  Fields fields_;
  MultiFields multiFields_;
  MapFields mapFields_;
};
