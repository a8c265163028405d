import { Menu, Plus, Search } from 'lucide-react';
import { useNavigate } from 'react-router';
import { ALL_FISCAL_YEARS, useWorkspace } from '../../core/workspace';
import { Button, Select } from '../kit';
import { useMinWidth } from '../theme';
import { LiveIndicator } from './LiveIndicator';
import { NotificationsBell } from './NotificationsBell';
import { searchShortcutHint } from './shortcutHint';
import { ThemeMenu } from './ThemeMenu';
import { UserMenu } from './UserMenu';

interface TopBarProps {
  onOpenMenu: () => void;
  onOpenSearch: () => void;
}

function CompanyPicker() {
  const { companies, activeCompanyId, companiesLoading, setCompany } = useWorkspace();
  return (
    <Select
      className="topbar__picker topbar__picker--company"
      aria-label="Società attiva"
      title="Società attiva"
      value={companies.length > 0 ? activeCompanyId : ''}
      onChange={(event) => {
        setCompany(event.target.value);
      }}
    >
      {companies.length === 0 ? (
        <option value="">{companiesLoading ? 'Caricamento…' : 'Nessuna società'}</option>
      ) : (
        companies.map((company) => (
          <option key={company.id} value={company.id}>
            {company.name}
          </option>
        ))
      )}
    </Select>
  );
}

function FiscalYearPicker() {
  const { activeCompany, activeFiscalYearId, setFiscalYear } = useWorkspace();
  const years = activeCompany?.fiscalYears ?? [];
  return (
    <Select
      className="topbar__picker topbar__picker--year"
      aria-label="Esercizio attivo"
      title="Esercizio attivo"
      value={activeFiscalYearId === ALL_FISCAL_YEARS ? '' : activeFiscalYearId}
      disabled={years.length === 0}
      onChange={(event) => {
        setFiscalYear(event.target.value);
      }}
    >
      {/* "All years" is chosen elsewhere; here it only keeps the picker blank. */}
      {(activeFiscalYearId === ALL_FISCAL_YEARS || years.length === 0) && (
        <option value="" disabled hidden>
          —
        </option>
      )}
      {years.map((year) => (
        <option key={year.id} value={year.id}>
          {year.label}
        </option>
      ))}
    </Select>
  );
}

export function TopBar({ onOpenMenu, onOpenSearch }: TopBarProps) {
  const navigate = useNavigate();
  const small = useMinWidth('sm');
  const medium = useMinWidth('md');
  const large = useMinWidth('lg');
  return (
    <header className="topbar">
      {!large && (
        <Button variant="ghost" size="icon" aria-label="Apri menu" onClick={onOpenMenu}>
          <Menu size={18} aria-hidden="true" />
        </Button>
      )}
      <CompanyPicker />
      {large && <FiscalYearPicker />}
      <div className="topbar__spacer" />
      <LiveIndicator />
      {medium ? (
        <button type="button" className="topbar__search" onClick={onOpenSearch}>
          <Search size={16} strokeWidth={1.75} aria-hidden="true" />
          <span>Cerca</span>
          <kbd className="topbar__kbd" aria-hidden="true">
            {searchShortcutHint(navigator)}
          </kbd>
        </button>
      ) : (
        <Button variant="ghost" size="icon" aria-label="Cerca" onClick={onOpenSearch}>
          <Search size={18} aria-hidden="true" />
        </Button>
      )}
      {small && (
        <Button
          size="sm"
          onClick={() => {
            void navigate('/customers');
          }}
        >
          <Plus size={15} aria-hidden="true" />
          Nuovo
        </Button>
      )}
      <NotificationsBell />
      {small && <ThemeMenu />}
      <UserMenu />
    </header>
  );
}
