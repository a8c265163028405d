/*
 * Handles WebKit downloads by hooking three signals on each download as it starts.
 * decide-destination opens a save dialog and returns at once; the dialog's response either cancels
 * or points the download at a hidden partial file. failed removes that file and reports to the
 * page unless the user cancelled; finished, which also follows a failure, renames the partial file
 * onto the target. A DownloadJob attached to the download carries the name, paths and failed flag
 * between these callbacks.
 */
#include "linux/downloads.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/downloads.hpp"
#include "linux/gobject_ptr.hpp"

namespace mirtel::shell::gtk {

namespace {

namespace fs = std::filesystem;

// Candidates 0 to 99 are checked for an existing file; after them, number 100 is returned as it
// is.
constexpr unsigned kPartialAttempts = 100;

// What one download knows about itself; freed with the download.
struct DownloadJob {
  std::string name;  // as offered to the user
  fs::path target;   // the file the user chose
  fs::path partial;  // where the data goes until it is complete
  bool failed = false;
};

// Gets the job stored under "mirtel-download", or creates it; the destroy notify deletes it with
// the download object, so every callback of one download shares one job.
DownloadJob& job_of(WebKitDownload* download) {
  auto* job = static_cast<DownloadJob*>(g_object_get_data(G_OBJECT(download), "mirtel-download"));
  if (job == nullptr) {
    auto owned = std::make_unique<DownloadJob>();
    job = owned.get();
    g_object_set_data_full(
        G_OBJECT(download), "mirtel-download", owned.release(), [](gpointer data) {
          const std::unique_ptr<DownloadJob> done(static_cast<DownloadJob*>(data));
        });
  }
  return *job;
}

// The user's Downloads folder; the home folder when there is none.
fs::path downloads_folder() {
  fs::path home = g_get_home_dir();
  if (const char* configured = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
      configured != nullptr && fs::path(configured) != home) {
    return configured;
  }
  std::error_code error;
  if (fs::is_directory(home / "Downloads", error)) return home / "Downloads";
  return home;
}

void tell_page(WebKitDownload* download, const std::string& message) {
  std::cerr << "download failed: " << message << '\n';
  WebKitWebView* view = webkit_download_get_web_view(download);
  if (view == nullptr) return;
  const auto script = shell_notice_script(message);
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

void fail(WebKitDownload* download, DownloadJob& job, DownloadFailure failure) {
  // The flag limits reporting to once per job, and it also stops finished from moving the file.
  if (job.failed) return;
  job.failed = true;
  tell_page(download, download_failure_message(job.name, failure));
}

// The first free hidden name next to the target.
fs::path free_partial_path(const fs::path& target) {
  std::error_code error;
  for (unsigned attempt = 0; attempt < kPartialAttempts; ++attempt) {
    auto candidate = partial_download_path(target, attempt);
    // symlink_status does not follow links, so a dangling symbolic link counts as taken.
    if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
  }
  return partial_download_path(target, kPartialAttempts);
}

void chosen(GtkNativeDialog* dialog, gint response, gpointer data) {
  // Both references were taken for the dialog's lifetime.
  const GObjectPtr<WebKitDownload> download(static_cast<WebKitDownload*>(data));
  const GObjectPtr<GtkNativeDialog> done(dialog);
  // Any response other than accept cancels the download; failed then sees the cancellation error
  // and only marks the job.
  if (response != GTK_RESPONSE_ACCEPT) {
    webkit_download_cancel(download.get());
    return;
  }
  const GCharPtr file(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
  if (!file) {
    webkit_download_cancel(download.get());
    return;
  }
  auto& job = job_of(download.get());
  job.target = file.get();
  job.name = job.target.filename().string();
  job.partial = free_partial_path(job.target);
  // Overwriting is disallowed, so WebKit will not write into an existing file; the real target is
  // replaced only by the rename in finished.
  webkit_download_set_allow_overwrite(download.get(), FALSE);
  webkit_download_set_destination(download.get(), job.partial.c_str());
}

gboolean decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  auto& job = job_of(download);
  // A null suggestion becomes an empty string before download_file_name shapes the name shown in
  // the dialog.
  job.name = download_file_name(suggested != nullptr ? suggested : "");
  WebKitWebView* view = webkit_download_get_web_view(download);
  GtkWindow* parent =
      view != nullptr ? GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))) : nullptr;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      "Salva il file", parent, GTK_FILE_CHOOSER_ACTION_SAVE, "_Salva", "_Annulla");
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_current_folder(chooser, downloads_folder().c_str());
  gtk_file_chooser_set_current_name(chooser, job.name.c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // The extra reference keeps the download alive until chosen adopts it and releases it together
  // with the dialog's own reference.
  g_signal_connect(dialog, "response", G_CALLBACK(chosen), g_object_ref(download));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  return TRUE;  // the destination follows when the user has chosen
}

// The data of the page's own files (blobs, data addresses) is at hand, so
// their failure is the saving's (a full disk reports as a network error).
DownloadFailure failure_kind(WebKitDownload* download, const GError* error) {
  // Destination errors and any GIO error mean the file could not be written; other errors are
  // judged by where the data came from.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_DESTINATION) ||
      error->domain == G_IO_ERROR) {
    return DownloadFailure::saving;
  }
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  const std::string_view address = uri != nullptr ? uri : "";
  return address.starts_with("blob:") || address.starts_with("data:") ? DownloadFailure::saving
                                                                      : DownloadFailure::transfer;
}

void failed(WebKitDownload* download, GError* error, gpointer) {
  auto& job = job_of(download);
  std::error_code ignored;
  // The partial file is removed on every failure, cancellation included; if no destination was set
  // yet, partial is empty and nothing is removed.
  if (!job.partial.empty()) fs::remove(job.partial, ignored);
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
    // Marking the job as failed keeps finished from renaming, and the user who cancelled is told
    // nothing.
    job.failed = true;
    return;
  }
  std::cerr << "download error: " << error->message << '\n';
  fail(download, job, failure_kind(download, error));
}

// Emitted after "failed" too: only a complete download is moved into place.
void finished(WebKitDownload* download, gpointer) {
  auto& job = job_of(download);
  if (job.failed || job.partial.empty()) return;
  // On POSIX, std::rename replaces an existing target in one step, and the dialog has already
  // confirmed that replacement with the user.
  if (std::rename(job.partial.c_str(), job.target.c_str()) != 0) {
    std::cerr << "download: cannot move " << job.partial << " to " << job.target << '\n';
    std::error_code ignored;
    fs::remove(job.partial, ignored);
    fail(download, job, DownloadFailure::saving);
  }
}

void started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(failed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(finished), nullptr);
}

}  // namespace

void handle_downloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(started), nullptr);
}

}  // namespace mirtel::shell::gtk
