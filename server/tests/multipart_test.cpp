/*
 * Tests parse_multipart, which splits a multipart/form-data body into parts with a name, optional
 * filename, content type and raw data. It also tests FormBody, which reads text and file fields
 * from those parts with the same checks as JSON bodies. Failures arrive as http::ApiError. A
 * content type that is not a form gives 415 and a malformed body or a field of the wrong kind
 * gives 400. Missing or invalid values give 422 and a file over its limit gives 413. The helpers
 * in the second namespace build bodies with the XyZ boundary of kType.
 */
#include "http/multipart.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "app/form_body.hpp"
#include "http/api_error.hpp"

namespace mirtel::http {
namespace {

constexpr std::string_view kType = "multipart/form-data; boundary=XyZ";

// Returns the status of the thrown ApiError, or 0; the second namespace reuses it and message_of
// through http::.
int status_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const ApiError& error) {
    return error.status();
  }
  return 0;
}

std::string message_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const ApiError& error) {
    return error.what();
  }
  return {};
}

TEST(Multipart, ReadsFieldsAndFilesAsABrowserSendsThem) {
  // The body has a preamble and an epilogue, headers in mixed case, and escaped quotes in the
  // filename. Its file data, sized explicitly to keep a zero byte, contains CRLF and a line
  // starting with --XyZ; neither may end the part.
  const std::string body =
      "preamble to ignore\r\n"
      "--XyZ\r\n"
      "Content-Disposition: form-data; name=\"title\"\r\n\r\n"
      "Orario\r\nestivo\r\n"
      "--XyZ\r\n"
      "content-disposition: FORM-DATA; filename=\"a \\\"b\\\".png\"; name=image\r\n"
      "Content-Type: image/png\r\n\r\n" +
      std::string("\x89PNG\r\n\x1a\n\0\r\n--XyZnot", 18) + "\r\n--XyZ--\r\nepilogue";
  const auto parts = parse_multipart(kType, body);
  ASSERT_EQ(parts.size(), 2U);
  EXPECT_EQ(parts[0].name, "title");
  EXPECT_EQ(parts[0].filename, std::nullopt);
  // The CRLF before the next delimiter belongs to the delimiter, so the data ends at "estivo"
  // while the inner CRLF stays.
  EXPECT_EQ(parts[0].data, "Orario\r\nestivo");
  EXPECT_EQ(parts[1].name, "image");
  // The backslash escapes inside the quoted filename are removed.
  EXPECT_EQ(parts[1].filename, "a \"b\".png");
  EXPECT_EQ(parts[1].content_type, "image/png");
  EXPECT_EQ(parts[1].data, std::string_view("\x89PNG\r\n\x1a\n\0\r\n--XyZnot", 18));
}

TEST(Multipart, ReadsTheBoundaryOfTheContentType) {
  // The media type matches in any case, quoted boundaries lose their quotes and other parameters
  // are skipped. A missing, empty, unclosed or 71-character boundary gives an empty string, and
  // only a content type other than multipart/form-data gives nullopt.
  const std::string long_boundary = "multipart/form-data; boundary=" + std::string(71, 'a');
  struct Case {
    std::string_view content_type;
    std::optional<std::string> boundary;
  };
  const std::array cases{
      Case{"multipart/form-data; boundary=XyZ", "XyZ"},
      Case{"Multipart/Form-Data;boundary=\"a b:c\"", "a b:c"},
      Case{"multipart/form-data; charset=utf-8; boundary=----WebKitFormBoundary7MA4YWxk",
           "----WebKitFormBoundary7MA4YWxk"},
      Case{"multipart/form-data", ""},
      Case{"multipart/form-data; boundary=", ""},
      Case{"multipart/form-data; boundary=\"open", ""},
      Case{long_boundary, ""},
      Case{"application/json", std::nullopt},
      Case{"multipart/mixed; boundary=XyZ", std::nullopt},
      Case{"", std::nullopt},
  };
  for (const auto& [content_type, boundary] : cases) {
    EXPECT_EQ(multipart_boundary(content_type), boundary) << content_type;
  }
}

TEST(Multipart, RefusesBrokenBodiesWithAClearStatus) {
  struct Case {
    std::string_view what;
    std::string_view content_type;
    std::string body;
    int status;
  };
  // One complete text part, so each case below breaks only what its name says.
  const std::string field = "Content-Disposition: form-data; name=\"a\"\r\n\r\nx\r\n";
  // Only a content type that is not a form gets 415; every other broken body, including one
  // without a boundary parameter or one never closed with --XyZ--, is 400.
  const std::array cases{
      Case{"not a form", "application/json", "{}", 415},
      Case{"no boundary", "multipart/form-data", "--XyZ\r\n" + field + "--XyZ--", 400},
      Case{"other boundary", kType, "--Other\r\n" + field + "--Other--", 400},
      Case{"never closed", kType, "--XyZ\r\n" + field, 400},
      Case{"cut in the data", kType, "--XyZ\r\nContent-Disposition: form-data; name=a\r\n\r\nxx",
           400},
      Case{"cut in the headers", kType, "--XyZ\r\nContent-Disposition: form-data; name=a", 400},
      Case{"garbage after the only delimiter", kType, "--XyZjunk\r\n" + field, 400},
      Case{"no disposition", kType, "--XyZ\r\nContent-Type: text/plain\r\n\r\nx\r\n--XyZ--", 400},
      Case{"no headers at all", kType, "--XyZ\r\n\r\nx\r\n--XyZ--", 400},
      Case{"not form-data", kType,
           "--XyZ\r\nContent-Disposition: attachment; name=a\r\n\r\nx\r\n--XyZ--", 400},
      Case{"empty name", kType,
           "--XyZ\r\nContent-Disposition: form-data; name=\"\"\r\n\r\nx\r\n--XyZ--", 400},
      Case{"unclosed quote", kType,
           "--XyZ\r\nContent-Disposition: form-data; name=\"a\r\n\r\nx\r\n--XyZ--", 400},
      Case{"header without colon", kType,
           "--XyZ\r\nContent-Disposition form-data; name=a\r\n\r\nx\r\n--XyZ--", 400},
      Case{"folded header", kType,
           "--XyZ\r\nContent-Disposition: form-data;\r\n name=a\r\n\r\nx\r\n--XyZ--", 400},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(status_of([&] { parse_multipart(test.content_type, test.body); }), test.status)
        << test.what;
  }
  EXPECT_EQ(message_of([&] { parse_multipart(kType, "--XyZ\r\n" + field); }),
            "Richiesta non valida: il modulo multipart non è chiuso.");
  // A line that only starts with the boundary is preamble or data, not a delimiter.
  EXPECT_EQ(parse_multipart(kType, "--XyZjunk\r\n--XyZ\r\n" + field + "--XyZ--").size(), 1U);
}

TEST(Multipart, LimitsThePartsAndTheirHeaders) {
  std::string body;
  // Three identical parts named a; parse_multipart accepts the repeated name.
  for (int i = 0; i < 3; ++i)
    body += "--XyZ\r\nContent-Disposition: form-data; name=a\r\n\r\nx\r\n";
  body += "--XyZ--";
  // max_parts counts parts: 3 parts pass at exactly 3, and a limit of 2 gives 400.
  EXPECT_EQ(parse_multipart(kType, body, {.max_parts = 3}).size(), 3U);
  EXPECT_EQ(status_of([&] { parse_multipart(kType, body, {.max_parts = 2}); }), 400);

  // A 9000-character header line makes the part's headers too long, giving 400.
  const std::string long_header =
      "--XyZ\r\nContent-Disposition: form-data; name=a\r\nX-Pad: " + std::string(9000, 'p') +
      "\r\n\r\nx\r\n--XyZ--";
  EXPECT_EQ(status_of([&] { parse_multipart(kType, long_header); }), 400);
  // A body that holds only the closing delimiter is an empty form, not an error.
  EXPECT_EQ(parse_multipart(kType, "--XyZ--").size(), 0U);
}

}  // namespace
}  // namespace mirtel::http

namespace mirtel::app {
namespace {

using http::status_of;

// Builds a body with one text part per pair, in order, then the optional raw file part, then the
// closing delimiter.
std::string form_of(const std::vector<std::pair<std::string, std::string>>& fields,
                    const std::string& file_part = "") {
  std::string body;
  for (const auto& [name, value] : fields) {
    body +=
        "--XyZ\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  }
  return body + file_part + "--XyZ--\r\n";
}

// Builds one part with a filename and an octet-stream type; an empty filename is still written as
// filename="".
std::string file_part(const std::string& name, const std::string& filename,
                      const std::string& data) {
  return "--XyZ\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + filename +
         "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + data + "\r\n";
}

constexpr std::array kLabels{FieldLabel{"image", "Immagine"}, FieldLabel{"title", "Titolo"}};

TEST(FormBody, ReadsTextFieldsWithTheChecksOfJsonOnes) {
  // bad holds a control character, latin1 a byte that is not UTF-8, twice is sent twice, and doc
  // is a file part.
  const std::string body = form_of({{"title", "  Anna  "},
                                    {"blank", "  "},
                                    {"bad", "a\x01"},
                                    {"latin1", "caff\xe8"},
                                    {"twice", "1"},
                                    {"twice", "2"},
                                    {"lines", "a\r\nb"}},
                                   file_part("doc", "a.txt", "x"));
  auto form = FormBody::parse(http::kType, body);
  form.name_fields(kLabels);
  EXPECT_EQ(form.text("title", true), "Anna");
  EXPECT_EQ(form.optional_text("missing"), std::nullopt);
  // With Lines::kMultiple the CRLF is accepted; the same value read as a single line is 422.
  EXPECT_EQ(form.optional_text("lines", 10, Lines::kMultiple), "a\r\nb");

  struct Case {
    std::string_view what;
    std::function<void()> read;
    int status;
  };
  // Problems with a value are 422, while text that is not UTF-8, a field sent twice or a file
  // where text is due are 400.
  const std::array cases{
      Case{"missing", [&] { form.text("missing"); }, 422},
      Case{"blank when trimmed", [&] { form.text("blank", true); }, 422},
      Case{"too long in characters", [&] { form.text("title", false, 7); }, 422},
      Case{"control character", [&] { form.text("bad"); }, 422},
      Case{"line break in one line", [&] { form.text("lines"); }, 422},
      Case{"not UTF-8", [&] { form.text("latin1"); }, 400},
      Case{"sent twice", [&] { form.text("twice"); }, 400},
      Case{"a file where text is due", [&] { form.text("doc"); }, 400},
  };
  for (const auto& test : cases) EXPECT_EQ(status_of(test.read), test.status) << test.what;
  EXPECT_EQ(form.text("title", false, 8), "  Anna  ");  // 8 characters, not bytes
}

TEST(FormBody, ReadsFilesWithinTheirLimit) {
  const std::string two_kb(2048, 'b');
  // Three file parts: two kilobytes under a non-ASCII filename, an empty filename with no data,
  // and a named file with no data.
  const auto form = FormBody::parse(
      http::kType,
      form_of({{"title", "x"}}, file_part("image", "è.png", two_kb) + file_part("empty", "", "") +
                                    file_part("blank", "vuoto.txt", "")));
  // The limit is inclusive: 2048 bytes pass a limit of 2048, and a limit of 2047 gives 413.
  EXPECT_EQ(form.file("image", 2048).data.size(), 2048U);
  EXPECT_EQ(form.file("image", 2048).filename, "è.png");
  EXPECT_EQ(form.optional_file("empty", 10), nullptr);  // a file input left empty
  EXPECT_NE(form.optional_file("blank", 10), nullptr);  // an empty file that was chosen

  struct Case {
    std::string_view what;
    std::function<void()> read;
    int status;
  };
  // An empty filename counts as no file, so file() refuses it with 422, as if it were missing.
  const std::array cases{
      Case{"over the limit", [&] { form.file("image", 2047); }, 413},
      Case{"missing", [&] { form.file("missing", 10); }, 422},
      Case{"input left empty", [&] { form.file("empty", 10); }, 422},
      Case{"text where a file is due", [&] { form.file("title", 10); }, 400},
  };
  for (const auto& test : cases) EXPECT_EQ(status_of(test.read), test.status) << test.what;

  auto labelled = FormBody::parse(http::kType, form_of({}, file_part("image", "a.png", two_kb)));
  labelled.name_fields(kLabels);
  // The limit is given in bytes and written through size_text, so 1024 appears as 1 KB next to the
  // label.
  EXPECT_EQ(http::message_of([&] { labelled.file("image", std::size_t{1024}); }),
            "Il file “Immagine” supera il limite di 1 KB.");
  EXPECT_EQ(http::message_of([&] { labelled.file("missing", 1); }),
            "Il file “missing” è obbligatorio.");
}

TEST(FormBody, StatesSizeLimits) {
  // 1000 bytes, below 1024, stay in bytes; 512 × 1024 is written in KB, and whole multiples of
  // 1024 × 1024 in MB.
  EXPECT_EQ(size_text(std::size_t{2} * 1024 * 1024), "2 MB");
  EXPECT_EQ(size_text(std::size_t{10} * 1024 * 1024), "10 MB");
  EXPECT_EQ(size_text(512 * 1024), "512 KB");
  EXPECT_EQ(size_text(1000), "1000 byte");
}

}  // namespace
}  // namespace mirtel::app
