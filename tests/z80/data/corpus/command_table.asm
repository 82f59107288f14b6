; Ein Kommandointerpreter wie im Monitor: eine Tabelle aus Kennbuchstabe
; und Adresse, durchsucht mit CP (HL), angesprungen mit JP (HL).
INLINE  EQU 07F4h
OUTHEX  EQU 07EEh
TASTE   EQU 07FAh
        ORG 3000h
main:   LD SP,1856h
prompt: LD A,'>'
        RST 10h
        CALL TASTE
        CALL upper
        LD HL,cmdtab
search: LD C,(HL)
        INC C
        DEC C
        JR Z,unknown
        INC HL
        CP C
        JR Z,found
        INC HL
        INC HL
        JR search
found:  LD E,(HL)
        INC HL
        LD D,(HL)
        EX DE,HL
        LD DE,prompt
        PUSH DE
        JP (HL)
unknown:
        RST 18h
        DEFM " ","?"+80h
        JR prompt
upper:  CP 'a'
        RET C
        CP 'z'+1
        RET NC
        SUB 20h
        RET
cmdtab: DEFB 'A'
        DEFW cmd_a
        DEFB 'D'
        DEFW cmd_d
        DEFB 'F'
        DEFW cmd_f
        DEFB 'H'
        DEFW cmd_h
        DEFB 'Q'
        DEFW cmd_q
        DEFB 0
cmd_a:  CALL INLINE
        LD (arg),HL
        RET
cmd_d:  LD HL,(arg)
        LD B,8
dloop:  LD A,(HL)
        CALL OUTHEX
        INC HL
        DJNZ dloop
        LD (arg),HL
        RET
cmd_f:  LD HL,(arg)
        LD (HL),0
        LD D,H
        LD E,L
        INC DE
        LD BC,00FFh
        LDIR
        RET
cmd_h:  RST 18h
        DEFM "A D F H ","Q"+80h
        RET
cmd_q:  POP DE
        JP 0
arg:    DEFW 0
        END
