import { Mail, MapPin, Phone } from 'lucide-react';
import { memo } from 'react';
import { formatDate } from '../../core/format';
import { Badge, Button } from '../../ui/kit';
import {
  employeeFullName,
  employeeInitials,
  employeeStatusBadge,
  pinBadge,
} from './employeeLabels';
import type { Employee } from './types';

interface EmployeeCardProps {
  employee: Employee;
  canEdit: boolean;
  onOpen: (employee: Employee) => void;
  onEdit: (employee: Employee) => void;
}

function hiredText(hiredAt: string): string {
  return `Assunto ${formatDate(hiredAt) || hiredAt}`;
}

/** One employee of the directory: name, role, contacts, locations, PIN and hiring date. */
export const EmployeeCard = memo(function EmployeeCard({
  employee,
  canEdit,
  onOpen,
  onEdit,
}: EmployeeCardProps) {
  const status = employeeStatusBadge(employee.status);
  const pin = pinBadge(employee.hasPin);
  // Texts cut with "…" on a narrow card carry the whole text as their tooltip.
  const fullName = employeeFullName(employee) || '—';
  const roleLine = `${employee.jobTitle || 'Ruolo non impostato'} · ${employee.employeeCode}`;
  const email = employee.email || 'Email non impostata';
  const phone = employee.phone || 'Telefono non impostato';
  const places = employee.storeNames.length > 0 ? employee.storeNames.join(', ') : 'Nessuna sede';
  return (
    <article className="staff-card ui-card">
      <div className="staff-card__head">
        <span className="ui-avatar" aria-hidden="true">
          {employeeInitials(employee)}
        </span>
        <div className="staff-card__title">
          <button
            type="button"
            className="staff-card__name"
            title={fullName}
            onClick={() => {
              onOpen(employee);
            }}
          >
            {fullName}
          </button>
          <p className="staff-card__role" title={roleLine}>
            {roleLine}
          </p>
        </div>
        <Badge variant={status.variant}>{status.label}</Badge>
      </div>
      <ul className="staff-card__lines">
        <li>
          <Mail size={14} aria-hidden="true" />
          <span title={email}>{email}</span>
        </li>
        <li>
          <Phone size={14} aria-hidden="true" />
          <span title={phone}>{phone}</span>
        </li>
        <li>
          <MapPin size={14} aria-hidden="true" />
          <span title={places}>{places}</span>
        </li>
      </ul>
      <div className="staff-card__foot">
        <Badge variant={pin.variant}>{pin.label}</Badge>
        {employee.hiredAt && (
          <span className="ui-muted staff-card__hired" title={hiredText(employee.hiredAt)}>
            {hiredText(employee.hiredAt)}
          </span>
        )}
        <Button
          variant="secondary"
          size="sm"
          className="staff-card__edit"
          disabled={!canEdit}
          onClick={() => {
            onEdit(employee);
          }}
        >
          Modifica
        </Button>
      </div>
    </article>
  );
});
