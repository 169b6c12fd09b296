// SPDX-License-Identifier: Apache-2.0
// TppFileOutputDevice: what every device writing one file shares. An owned component.
//
// A job's file is written under a temporary name beside FileName (render/atomic_file_p.h) and
// put in place when the job ends, so a failed or cancelled print leaves FileName as it was. The
// base checks the name, brackets the job and refuses what arrives outside one; a format opens
// its writer, finishes it and drops it.
#pragma once

#include <string>

#include "core/export.h"
#include "render/pdf_writer.h"
#include "report/devices/publisher.h"

namespace zorv {

// The base of the devices that write one file (see the outline above).
class ZORV_API TppFileOutputDevice : public TppDevice {
  ZORV_DECLARE_CLASS()
 public:
  // Platform text. StartJob raises EInvalidOperation when it is empty, ERenderError naming it
  // when the file cannot be created.
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string v) { file_name_ = std::move(v); }
  // The document's title (platform text), where the format keeps one; a title that is not
  // platform text is left out.
  const std::string& Title() const { return title_; }
  void SetTitle(std::string v) { title_ = std::move(v); }
  // Who wrote the document and what it is about (platform text), where the format keeps them.
  const std::string& Author() const { return author_; }
  void SetAuthor(std::string v) { author_ = std::move(v); }
  const std::string& Subject() const { return subject_; }
  void SetSubject(std::string v) { subject_ = std::move(v); }

  // The job's bracket. StartJob drops what an earlier job left and opens the format's writer
  // over FileName's temporary file; it raises as FileName says, and EConvertError for a name
  // that is not platform text. EndJob finishes the writer and puts the file in place (nothing
  // outside a job); CancelJob drops the writer and its temporary file.
  void StartJob() final;
  void EndJob() final;
  void CancelJob() final;

 protected:
  // format names the output in messages ("PDF").
  TppFileOutputDevice(TComponent* owner, const char* format) : TppDevice(owner), format_(format) {}

  // Opens the writer over the file at path (UTF-8); title is UTF-8, empty for none.
  virtual void Open(const std::string& path, const std::string& title) = 0;
  // Writes out what is left and puts the file in place; the writer is done with either way.
  virtual void Finish() = 0;
  // Drops the writer and its temporary file (nothing when there is none).
  virtual void Abandon() = 0;

  // Raises EInvalidOperation when no job is open: what ("a page") arrived outside one.
  void CheckInJob(const char* what) const;
  // Title, author and subject as UTF-8 (those that are not platform text left out), with the
  // library as the creator.
  render::TPdfInfo DocumentInfo() const;

 private:
  const char* format_;
  std::string file_name_;
  std::string title_;
  std::string author_;
  std::string subject_;
  bool open_ = false;
};

}  // namespace zorv
