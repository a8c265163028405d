import { randomBytes } from 'node:crypto';
import { connect as connectTcp } from 'node:net';

import { beforeAll, describe, expect, it } from 'vitest';

import { baseUrl, call, type Company, type Session } from './support/api';
import { read, uniqueCode, type Employee } from './support/records';
import { signInDemo } from './support/demo';

let owner: Session;
let admin: Session;
let manager: Session;
let bar: Company;
let lake: Company;

interface StaffDocument {
  id: string;
  title: string;
  description: string | null;
  category: string;
  documentDate: string;
  fileSize: number;
  fileName: string;
  uploadedByName: string | null;
}

const TEN_MB = 10 * 1024 * 1024;

async function newEmployee(company: Company = bar): Promise<Employee> {
  const reply = await call<Employee>('POST', `/companies/${company.id}/employees`, {
    token: owner.token,
    json: {
      employeeCode: uniqueCode('REC'),
      firstName: 'Prova',
      lastName: 'Scheda',
      jobTitle: 'Barista',
      status: 'active',
      storeIds: [],
    },
  });
  expect(reply.status).toBe(201);
  return reply.body;
}

/** A multipart/form-data body as a browser sends it. */
function multipart(
  fields: Record<string, string>,
  file: { name: string; bytes: Uint8Array; type?: string } | null,
  boundary = `----mirtel${randomBytes(8).toString('hex')}`,
): { body: Buffer; contentType: string } {
  const chunks: Buffer[] = [];
  for (const [name, value] of Object.entries(fields)) {
    chunks.push(
      Buffer.from(
        `--${boundary}\r\nContent-Disposition: form-data; name="${name}"\r\n\r\n${value}\r\n`,
      ),
    );
  }
  if (file !== null) {
    chunks.push(
      Buffer.from(
        `--${boundary}\r\nContent-Disposition: form-data; name="file"; filename="${file.name}"\r\n` +
          `Content-Type: ${file.type ?? 'application/octet-stream'}\r\n\r\n`,
      ),
      Buffer.from(file.bytes),
      Buffer.from('\r\n'),
    );
  }
  chunks.push(Buffer.from(`--${boundary}--\r\n`));
  return { body: Buffer.concat(chunks), contentType: `multipart/form-data; boundary=${boundary}` };
}

async function upload(
  token: string,
  form: { body: Buffer; contentType: string },
  company: Company = bar,
): Promise<{ status: number; body: unknown }> {
  const response = await fetch(`${baseUrl}/api/v1/companies/${company.id}/staff-documents`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${token}`, 'Content-Type': form.contentType },
    body: new Uint8Array(form.body),
  });
  const text = await response.text();
  return { status: response.status, body: text === '' ? null : (JSON.parse(text) as unknown) };
}

function documentFields(employee: Employee, overrides: Record<string, string> = {}) {
  return {
    employeeId: employee.id,
    title: 'Busta paga marzo',
    description: '',
    category: 'payslip',
    documentDate: '2026-03-31',
    ...overrides,
  };
}

/**
 * Sends only the headers of an upload announcing 30 MB and answers the status the server gives
 * without waiting for the body.
 */
function statusOfHeadersAlone(path: string, token: string): Promise<number> {
  const url = new URL(baseUrl);
  return new Promise((resolve, reject) => {
    let answer = '';
    const socket = connectTcp(Number(url.port), url.hostname, () => {
      socket.write(
        `POST ${path} HTTP/1.1\r\nHost: ${url.host}\r\nAuthorization: Bearer ${token}\r\n` +
          `Content-Type: multipart/form-data; boundary=x\r\nContent-Length: ${String(TEN_MB * 3)}\r\n\r\n`,
      );
    });
    const timer = setTimeout(() => {
      socket.destroy();
      reject(new Error('no answer before the body'));
    }, 5000);
    socket.on('data', (data: Buffer) => {
      answer += data.toString('latin1');
      if (!answer.includes('\r\n')) return;
      clearTimeout(timer);
      socket.destroy();
      resolve(Number(answer.split(' ')[1]));
    });
    socket.on('error', reject);
  });
}

beforeAll(async () => {
  ({ owner, admin, manager, bar, lake } = await signInDemo());
});

describe('staff documents', () => {
  it('keeps the file byte for byte and offers any name back only as an attachment', async () => {
    const employee = await newEmployee();
    const bytes = new Uint8Array(randomBytes(300_000));
    bytes.set([0, 0xff, 0x0d, 0x0a, 0x2d, 0x2d], 1000);
    // As a browser sends the name ../../"rapporto"<line break>finale.html
    const original = '../../"rapporto"\nfinale.html';
    const sent = '../../%22rapporto%22%0Afinale.html';
    const created = await upload(
      admin.token,
      multipart(documentFields(employee, { title: '  ', description: ' Note ' }), {
        name: sent,
        bytes,
        type: 'text/html',
      }),
    );
    expect(created.status).toBe(201);

    const list = await read<StaffDocument[]>(
      `/companies/${bar.id}/staff-documents?employeeId=${employee.id}`,
      manager.token,
    );
    expect(list).toEqual([
      {
        id: expect.any(String) as unknown,
        employeeId: employee.id,
        title: original,
        description: 'Note',
        category: 'payslip',
        documentDate: '2026-03-31',
        fileSize: bytes.length,
        fileName: original,
        uploadedByName: admin.user.displayName,
      },
    ]);
    const [document] = list;
    if (document === undefined) throw new Error('no document');

    const download = await fetch(
      `${baseUrl}/api/v1/companies/${bar.id}/staff-documents/${document.id}/download`,
      { headers: { Authorization: `Bearer ${manager.token}`, Accept: '*/*' } },
    );
    expect(download.status).toBe(200);
    expect(Buffer.from(await download.arrayBuffer()).equals(Buffer.from(bytes))).toBe(true);
    expect(download.headers.get('content-type')).toBe('application/octet-stream');
    expect(download.headers.get('x-content-type-options')).toBe('nosniff');
    const disposition = download.headers.get('content-disposition') ?? '';
    expect(disposition).toMatch(/^attachment; filename="[^"\\/\r\n]*"; filename\*=UTF-8''\S+$/);
    expect(decodeURIComponent(disposition.split("UTF-8''")[1] ?? '')).toBe(original);

    // Dates outside the range asked leave it out.
    expect(
      await read(
        `/companies/${bar.id}/staff-documents?employeeId=${employee.id}&from=2026-04-01&to=2026-12-31`,
        manager.token,
      ),
    ).toEqual([]);

    const removed = await call('DELETE', `/companies/${bar.id}/staff-documents/${document.id}`, {
      token: admin.token,
    });
    expect(removed.status).toBe(204);
    expect(
      (
        await call('GET', `/companies/${bar.id}/staff-documents/${document.id}/download`, {
          token: admin.token,
        })
      ).status,
    ).toBe(404);
  });

  it('refuses uploads that do not fit, with a message and nothing stored', async () => {
    const employee = await newEmployee();
    const other = await newEmployee(lake);
    const file = { name: 'a.pdf', bytes: new Uint8Array([1, 2, 3]) };
    const cases: [string, { body: Buffer; contentType: string }, number][] = [
      ['no file', multipart(documentFields(employee), null), 422],
      [
        'an unknown category',
        multipart(documentFields(employee, { category: 'ricevuta' }), file),
        422,
      ],
      [
        'a date that is not one',
        multipart(documentFields(employee, { documentDate: '31/03/2026' }), file),
        422,
      ],
      ['an employee of another company', multipart(documentFields(other), file), 404],
      [
        'a broken boundary',
        {
          ...multipart(documentFields(employee), file, 'one'),
          contentType: 'multipart/form-data; boundary=two',
        },
        400,
      ],
      [
        'a body cut short',
        (() => {
          const form = multipart(documentFields(employee), file);
          return { ...form, body: form.body.subarray(0, form.body.length - 20) };
        })(),
        400,
      ],
    ];
    for (const [what, form, status] of cases) {
      const reply = await upload(admin.token, form);
      expect(reply.status, what).toBe(status);
      expect(Object.keys(reply.body as object), what).toEqual(['message']);
    }
    expect(
      await read(`/companies/${bar.id}/staff-documents?employeeId=${employee.id}`, admin.token),
    ).toEqual([]);
  });

  it('takes a file of exactly 10 MB and refuses one byte more with 413', async () => {
    const employee = await newEmployee();
    const limit = new Uint8Array(TEN_MB);
    expect(
      (
        await upload(
          admin.token,
          multipart(documentFields(employee), { name: 'max.bin', bytes: limit }),
        )
      ).status,
    ).toBe(201);
    const over = await upload(
      admin.token,
      multipart(documentFields(employee), {
        name: 'troppo.bin',
        bytes: new Uint8Array(TEN_MB + 1),
      }),
    );
    expect(over.status).toBe(413);
    expect(Object.keys(over.body as object)).toEqual(['message']);
    // A body far above the limit is refused from its length, before it is read.
    expect(
      await statusOfHeadersAlone(`/api/v1/companies/${bar.id}/staff-documents`, admin.token),
    ).toBe(413);
    const stored = await read<StaffDocument[]>(
      `/companies/${bar.id}/staff-documents?employeeId=${employee.id}`,
      admin.token,
    );
    expect(stored.map((document) => document.fileSize)).toEqual([TEN_MB]);
  });
});
